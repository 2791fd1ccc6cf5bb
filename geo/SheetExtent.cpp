/*
 * Turns the corners in a sheet's header, given in seconds of arc, into an extent in degrees, and
 * narrows it to the 40 × 40 cells of a window. A window's corner comes from a release position or
 * from an enlarged sheet's file name; either way it is kept within 0 to 159 on both axes.
 */
#include "geo/SheetExtent.h"

#include <algorithm>
#include <regex>

#include "sheet/NumberRules.h"

namespace geo {

namespace {

constexpr double kSecondsPerDegree = 3600;
constexpr int kWindowCells = 40;
constexpr double kLastWindowCorner = 159;  // nobex keeps its window on the sheet

}  // namespace

GeoExtent extentOfSheet(const sheet::SheetHeader& header) {
    return {header.westLongitude / kSecondsPerDegree, header.northLatitude / kSecondsPerDegree,
            header.eastLongitude / kSecondsPerDegree, header.southLatitude / kSecondsPerDegree};
}

WindowCorner windowCornerAt(double x, double y) {
    auto limited = [](double at) {
        // Clamping comes before rounding, so the result cannot leave the range: 163.2 becomes 159
        // and -3 becomes 0.
        return sheet::roundHalfEven<int>(std::clamp(at, 0.0, kLastWindowCorner));
    };
    return {limited(x), limited(y)};
}

GeoExtent extentOfWindow(const sheet::SheetHeader& header, WindowCorner corner) {
    GeoExtent sheetExtent = extentOfSheet(header);
    // Corner x = 10 gives a west edge at 9.6 and an east edge at 49.6 of the sheet's 200 cells.
    double westEdge = corner.x - 0.4;
    double northEdge = corner.y - 0.4;
    return {sheetExtent.longitudeAt(westEdge, kSheetCells),
            sheetExtent.latitudeAt(northEdge, kSheetCells),
            sheetExtent.longitudeAt(westEdge + kWindowCells, kSheetCells),
            sheetExtent.latitudeAt(northEdge + kWindowCells, kSheetCells)};
}

std::optional<WindowCorner> windowCornerInName(const std::filesystem::path& sheet) {
    static const std::regex kName(R"(\d{6}_(\d{1,3})_(\d{1,3}))");
    std::smatch match;
    const std::string stem = sheet.stem().string();
    if (!std::regex_match(stem, match, kName)) {
        return std::nullopt;
    }
    // The pattern lets through three digits at most, so std::stoi cannot overflow.
    WindowCorner corner{std::stoi(match[1]), std::stoi(match[2])};
    if (corner.x > kLastWindowCorner || corner.y > kLastWindowCorner) {
        return std::nullopt;
    }
    return corner;
}

}  // namespace geo
