/*
 * Turns the command line's texts for a plane into geology's values and the outcrop tool's fields.
 * parsePlane and parseBeds pass the parsers' failures on as UsageError. planeAt and
 * planeThroughPoints both take positions through mapPixel and fill the tool's fields through
 * toolPlane, so the two ways of giving a plane end in the same form.
 */
#include "memtool/PlaneArguments.h"

#include "geology/ThreePointPlane.h"
#include "memtool/CliSupport.h"
#include "sheet/NumberRules.h"

namespace memtool {

namespace {

// The map is 400 x 400 pixels; a position of exactly 400 stays 400, as the window's mouse keeps
// it.
float onTheMap(float v) {
    return v < 0 ? 0 : v >= 400 ? 400 : v;
}

// The height is passed in because its source differs: planeAt takes it from the ground,
// planeThroughPoints from the first point, which may state its own.
maps::OutcropPlane toolPlane(std::pair<std::int16_t, std::int16_t> reference,
                             const geology::ToolAttitude& tool, double refHeight) {
    return {reference.first,    reference.second,
            tool.strikeAzimuth, geology::dipDirection(tool.strikeAzimuth, tool.clickAzimuth),
            tool.dipAngle,      refHeight};
}

}  // namespace

geology::Attitude parsePlane(const std::string& strike, const std::string& dip) {
    try {
        return geology::parseAttitude(strike, dip, {"--strike", "--dip"});
    } catch (const geology::NotationError& wrong) {
        throw UsageError(wrong.what());
    }
}

geology::BedSequence parseBeds(const std::string& thicknesses, bool downward) {
    if (thicknesses.empty()) {
        return {};
    }
    try {
        return {geology::parseThicknesses(thicknesses),
                downward ? geology::BedSequence::Way::downward : geology::BedSequence::Way::upward};
    } catch (const std::invalid_argument&) {
        throw UsageError("--beds " + thicknesses +
                         ": wants positive thicknesses in metres, such as 20,35,50, at most " +
                         std::to_string(geology::kMostBeds));
    }
}

// Keeping the point to the map first means the rounded value fits the 16 bits. Halves go to the
// even pixel: 10.5 gives 10 and 11.5 gives 12.
std::pair<std::int16_t, std::int16_t> mapPixel(std::pair<float, float> point) {
    return {sheet::roundHalfEven<std::int16_t>(onTheMap(point.first)),
            sheet::roundHalfEven<std::int16_t>(onTheMap(point.second))};
}

maps::OutcropPlane planeAt(const sheet::ElevationGrid& ground, std::pair<float, float> at,
                           const geology::Attitude& attitude) {
    // The height is read at the rounded pixel, not at the point as typed, so the tool's position
    // and height belong together.
    const auto reference = mapPixel(at);
    return toolPlane(reference, geology::toolAttitudeOf(attitude),
                     maps::referenceGround(ground, reference.first, reference.second));
}

PointsPlane planeThroughPoints(const sheet::ElevationGrid& ground,
                               const std::vector<PositionText>& points,
                               const geo::GeoExtent& extent, double cellSpacingMetres) {
    const geology::GridFrame frame = geology::GridFrame::squareCells(cellSpacingMetres);
    std::vector<std::pair<std::int16_t, std::int16_t>> pixels;
    std::vector<geology::ContactPoint> contacts;
    for (const PositionText& point : points) {
        const MapPosition position = mapPositionOf(point, extent);
        const auto pixel =
            mapPixel({static_cast<float>(position.x), static_cast<float>(position.y)});
        // The cell a click stands for, as the trace takes its reference cell.
        const int column = sheet::roundHalfEven<int>(pixel.first / 2.0);
        const int row = sheet::roundHalfEven<int>(pixel.second / 2.0);
        const double elevation = point.elevation.value_or(ground.at(column, row));
        // A negative height from the grid means no data, but a stated negative elevation is
        // accepted.
        if (!point.elevation && elevation < 0) {
            throw UsageError(
                "--three-points: This point has no data. Enter an elevation or choose another "
                "point");
        }
        pixels.push_back(pixel);
        // The plane goes through the cells, not the typed positions, so points at pixels 4 and 5
        // of one row share cell 2 and count as coinciding.
        contacts.push_back({frame.cell(column, row), elevation});
    }
    // Three points are indexed without a test of their number; the caller has to have made sure of
    // it.
    std::optional<geology::Plane> plane =
        geology::planeThrough(contacts[0], contacts[1], contacts[2]);
    if (!plane) {
        throw UsageError(
            "--three-points: The three points coincide or lie on one line, so they fix no "
            "plane");
    }
    // The tool stands at the first point with that point's elevation.
    return {*plane,
            toolPlane(pixels[0],
                      geology::toolAttitudeOfDip(plane->dipAzimuthDegrees(), plane->dipDegrees()),
                      contacts[0].elevation)};
}

}  // namespace memtool
