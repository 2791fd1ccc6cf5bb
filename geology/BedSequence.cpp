#include "geology/BedSequence.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "wording/Translation.h"

namespace geology {

std::vector<double> parseThicknesses(std::string_view text) {
    std::vector<double> thicknesses;
    std::string rest(text);
    // A Japanese keyboard gives the full-width comma and the ideographic one as readily.
    for (std::string_view wide : {"，", "、", "　"}) {
        for (auto at = rest.find(wide); at != std::string::npos; at = rest.find(wide, at)) {
            rest.replace(at, wide.size(), " ");
        }
    }
    for (char& c : rest) {
        if (c == ',' || c == '\t') {
            c = ' ';
        }
    }
    const char* p = rest.c_str();
    while (true) {
        while (*p == ' ') {
            ++p;
        }
        if (*p == '\0') {
            break;
        }
        char* end = nullptr;
        errno = 0;
        double value = std::strtod(p, &end);
        if (end == p || errno != 0 || !std::isfinite(value) || value <= 0 ||
            (*end != ' ' && *end != '\0')) {
            throw std::invalid_argument(wording::fill(
                wording::translate("geology",
                                   "層厚は正の数(m)をコンマで区切って入力してください: %1"),
                {text}));
        }
        thicknesses.push_back(value);
        p = end;
    }
    if (thicknesses.empty()) {
        throw std::invalid_argument(wording::translate("geology", "層厚が入力されていません"));
    }
    if (thicknesses.size() > kMostBeds) {
        throw std::invalid_argument(wording::fill(
            wording::translate("geology", "地層は%1層までです"), {std::to_string(kMostBeds)}));
    }
    return thicknesses;
}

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
        if (up ? (d >= near && d < face) : (d >= face && d < near)) {
            return bed;
        }
        near = face;
        ++bed;
    }
    return std::nullopt;
}

}  // namespace geology
