/*
 * Turns the texts of the datum, coordinate system and position options into values. An empty text
 * means the option was not given and yields nothing; a datum or code that cannot be read throws
 * UsageError.
 */
#include "memtool/GeoArguments.h"

#include <regex>

#include "memtool/CliSupport.h"
#include "memtool/OptionNumbers.h"

namespace memtool {

std::optional<geo::Datum> parseDatum(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<geo::Datum> datum = geo::datumNamed(text);
    if (!datum) {
        throw UsageError(
            "--datum wants Tokyo, JGD2000, JGD2011, JGD2024 or an EPSG code of one "
            "(EPSG:4301, EPSG:4612, EPSG:6668), not '" +
            text + "'");
    }
    return datum;
}

std::optional<int> parseEpsgCode(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    static const std::regex kCode(R"((?:EPSG|epsg):([0-9]{1,6}))");
    std::smatch match;
    if (!std::regex_match(text, match, kCode)) {
        throw UsageError("--crs wants an EPSG code such as EPSG:6668, not '" + text + "'");
    }
    // At most six digits matched, so the number fits an int: epsg:6668 gives 6668, while Epsg:6668
    // is refused above.
    return std::stoi(match[1]);
}

std::optional<geo::WindowCorner> parseWindowCorner(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    auto [x, y] = parsePoint(text, "--at", kOverviewPositions);
    return geo::windowCornerAt(x, y);
}

}  // namespace memtool
