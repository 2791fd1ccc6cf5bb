/*
 * Reads positions typed as map pixels or as longitude and latitude, and brings both to map pixels,
 * from which cells are found. Parsing checks the text, but whether a place lies on the sheet is
 * for onMap or onSheet to tell after the conversion.
 */
#include "memtool/MapPositions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "memtool/CliSupport.h"
#include "memtool/OptionNumbers.h"
#include "numbers/TypedNumbers.h"

namespace memtool {

PositionText parsePosition(const std::string& text, const char* option, bool mayHaveElevation) {
    static const std::regex kGeographic(
        R"(([0-9]+(?:\.[0-9]+)?)(?:°)?([EW]),([0-9]+(?:\.[0-9]+)?)(?:°)?([NS])(?:,(.*))?)");
    std::smatch match;
    // Where no elevation is allowed, a geographic text that has one falls through to the pixel
    // reading below.
    if (std::regex_match(text, match, kGeographic) && (mayHaveElevation || !match[5].matched)) {
        const std::optional<double> east = numbers::readDecimal(match[1].str());
        const std::optional<double> north = numbers::readDecimal(match[3].str());
        if (!east || *east > 180 || !north || *north > 90) {
            throw UsageError(std::string(option) + " " + text +
                             ": a longitude runs to 180 degrees and a latitude to 90");
        }
        const double longitude = *east * (match[2] == "W" ? -1 : 1);
        const double latitude = *north * (match[4] == "S" ? -1 : 1);
        std::optional<double> elevation;
        if (match[5].matched) {
            elevation = strictNumber(match[5], kStatedElevation);
        }
        return {longitude, latitude, true, elevation};
    }
    // With two commas or more, the part after the last is the elevation: "10,20,35" is the point
    // 10,20 at 35.
    const std::size_t first = text.find(','), last = text.rfind(',');
    const bool stated = mayHaveElevation && first != last;
    const std::pair<float, float> pixels =
        parsePoint(stated ? text.substr(0, last) : text, option, kMapPositions);
    std::optional<double> elevation;
    if (stated) {
        elevation = strictNumber(text.substr(last + 1), kStatedElevation);
    }
    return {pixels.first, pixels.second, false, elevation};
}

MapPosition mapPositionOf(const PositionText& position, const geo::GeoExtent& extent) {
    if (!position.geographic) {
        return {position.first, position.second};
    }
    // Linear between the sheet's edges, with y growing southward from the north edge; the middle
    // of the extent falls on pixel kSheetCells both ways.
    const double cells = geo::kSheetCells;
    return {2 * cells * (position.first - extent.west) / (extent.east - extent.west),
            2 * cells * (extent.north - position.second) / (extent.north - extent.south)};
}

MapCell cellAt(MapPosition position) {
    // Pixels 2c - 2 and 2c - 1 are cell c, and the map's far edges belong to its last cells; a
    // position off the map stays off it.
    auto cell = [](double pixel) {
        if (pixel == 2 * geo::kSheetCells) {
            return geo::kSheetCells;
        }
        // Pixel 5 gives floor(2.5) + 1 = 3. Clamping first keeps the conversion to int in range,
        // and -2 still gives 0, which onSheet refuses.
        return static_cast<int>(std::floor(std::clamp(pixel, -2.0, 1000.0) / 2)) + 1;
    };
    return {cell(position.x), cell(position.y)};
}

bool onSheet(MapCell cell) {
    return cell.column >= 1 && cell.column <= geo::kSheetCells && cell.row >= 1 &&
           cell.row <= geo::kSheetCells;
}

bool onMap(MapPosition position) {
    const double edge = 2 * geo::kSheetCells;
    return position.x >= 0 && position.x <= edge && position.y >= 0 && position.y <= edge;
}

std::string describe(const PositionText& position) {
    char text[64];
    std::snprintf(text, sizeof text, position.geographic ? "%g,%g (longitude, latitude)" : "%g,%g",
                  position.first, position.second);
    return text;
}

}  // namespace memtool
