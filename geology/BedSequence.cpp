/*
 * Reads a typed list of bed thicknesses and finds where the beds lie along a plane's normal.
 * Thicknesses keep their typed order, the first next to the plane, and are summed outward into
 * signed face distances, against which bedAt tests a point. The limits on count and total are
 * checked in the parser; the other two functions take the sequence as given.
 */
#include "geology/BedSequence.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "numbers/TypedNumbers.h"
#include "wording/Translation.h"

namespace geology {

std::vector<double> parseThicknesses(std::string_view text) {
    std::string rest(text);
    // A Japanese keyboard gives the full-width comma, the ideographic one and the full-width blank
    // as readily as their plain forms.
    for (auto [wide, plain] : {std::pair{"，", ","}, {"、", ","}, {"　", " "}}) {
        for (auto at = rest.find(wide); at != std::string::npos; at = rest.find(wide, at)) {
            rest.replace(at, std::string_view(wide).size(), plain);
        }
    }
    // Fields between commas, each holding numbers between blanks: "20, 35 50" is three beds,
    // "20,,35" has an empty field, which is refused rather than passed over.
    std::vector<double> thicknesses;
    // Noted and reported only after the loop, so that a bad number or a wholly blank text gets its
    // own message first.
    bool emptyField = false;
    std::size_t fieldStart = 0;
    // The bound includes the end of the text so that a trailing comma, as in "20,", still yields
    // an empty last field.
    while (fieldStart <= rest.size()) {
        const std::size_t comma = std::min(rest.find(',', fieldStart), rest.size());
        std::size_t numbersInField = 0;
        std::size_t at = fieldStart;
        while (at < comma) {
            if (rest[at] == ' ' || rest[at] == '\t') {
                ++at;
                continue;
            }
            const std::size_t end = std::min(rest.find_first_of(" \t", at), comma);
            std::optional<double> value =
                numbers::readDecimal(std::string_view(rest).substr(at, end - at));
            if (!value || *value <= 0) {
                throw std::invalid_argument(wording::fill(
                    wording::translate("geology",
                                       "層厚は正の数(m)をコンマで区切って入力してください: %1"),
                    {text}));
            }
            thicknesses.push_back(*value);
            ++numbersInField;
            at = end;
        }
        emptyField = emptyField || numbersInField == 0;
        fieldStart = comma + 1;
    }
    // Must come before the empty-field test, because blank text sets that flag too.
    if (thicknesses.empty()) {
        throw std::invalid_argument(wording::translate("geology", "層厚が入力されていません"));
    }
    if (emptyField) {
        throw std::invalid_argument(wording::fill(
            wording::translate("geology", "層厚は正の数(m)をコンマで区切って入力してください: %1"),
            {text}));
    }
    if (thicknesses.size() > kMostBeds) {
        throw std::invalid_argument(wording::fill(
            wording::translate("geology", "地層は%1層までです"), {std::to_string(kMostBeds)}));
    }
    double total = 0;
    for (double t : thicknesses) {
        total += t;
    }
    // A sum that overflows to infinity is refused here as well.
    if (total > kThickestSequenceMetres) {
        throw std::invalid_argument(
            wording::fill(wording::translate("geology", "地層の厚さの合計は%1mまでです"),
                          {numbers::plainText(kThickestSequenceMetres)}));
    }
    return thicknesses;
}

// 20, 35, 50 gives 20, 55, 105 upward and -20, -55, -105 downward.
std::vector<double> faceDistances(const BedSequence& beds) {
    std::vector<double> faces;
    const double sign = beds.way == BedSequence::Way::upward ? 1 : -1;
    double total = 0;
    for (double t : beds.thicknesses) {
        total += t;
        faces.push_back(sign * total);
    }
    return faces;
}

std::optional<int> bedAt(double d, const BedSequence& beds) {
    const bool up = beds.way == BedSequence::Way::upward;
    double near = 0;
    int bed = 1;
    for (double face : faceDistances(beds)) {
        // The half-open ranges give a shared face to one bed. With 20 and 35, a point at 20 upward
        // is in bed 2; at -20 downward it is in bed 1, and at 0 downward in none.
        if (up ? (d >= near && d < face) : (d >= face && d < near)) {
            return bed;
        }
        near = face;
        ++bed;
    }
    return std::nullopt;
}

}  // namespace geology
