/*
 * Makes a plane in the ground from either an attitude at one cell or three points, together with
 * the figures to trace it on the map and its attitude as text. Positions are map pixels, two to a
 * cell, and are halved for the grid. Azimuths are true in what is given and reported, but are
 * turned to the grid for the plane and the map figures. Positions off the sheet, needed cells
 * without data and points on one line throw UsageError.
 */
#include "memtool/GroundPlanes.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "geology/ThreePointPlane.h"
#include "memtool/CliSupport.h"
#include "sheet/NumberRules.h"

namespace memtool {

namespace {

constexpr double kRadian = std::numbers::pi / 180;

const geo::GeoExtent& extentOf(const SheetFrame& frame) {
    static const geo::GeoExtent kNowhere{};
    return frame.placement ? frame.placement->extent : kNowhere;
}

double gridAzimuth(const SheetFrame& frame, double trueAzimuth, geology::FramePoint at) {
    return frame.ground ? frame.ground->gridAzimuth(trueAzimuth, at) : trueAzimuth;
}

double trueAzimuth(const SheetFrame& frame, double gridAzimuth, geology::FramePoint at) {
    // Without a ground the grid's north counts as true north, and the angle is only brought into
    // range: -90 gives 270, and 370 gives 10.
    return frame.ground ? frame.ground->trueAzimuth(gridAzimuth, at)
                        : std::fmod(gridAzimuth + 360, 360);
}

// A direction on the ground as it shows on the map, radians clockwise from the map's up: the map
// draws every cell square, so directions turn towards the cells' shorter side.
double onTheMap(const SheetFrame& frame, double gridAzimuthDegrees) {
    const geo::CellSize cell = frame.ground ? frame.ground->cellSize() : geo::CellSize{1, 1};
    const double a = gridAzimuthDegrees * kRadian;
    // With cells 40 m east-west and 50 m north-south, 45° turns to about 51.3°, towards the east.
    return std::atan2(std::sin(a) / cell.eastWest, std::cos(a) / cell.northSouth);
}

maps::TracedFigures figuresOf(const SheetFrame& frame, MapPosition at, double gridDipDirection,
                              double dip) {
    // Strike is 90° back from the dip direction, and each is turned to the map by itself because
    // unequal cells do not keep the right angle. The strike's offsets have length 18: with square
    // cells a dip direction of 90° gives (0, 18).
    const double strike = onTheMap(frame, gridDipDirection - 90);
    const double dipSide = onTheMap(frame, gridDipDirection);
    return {sheet::roundHalfEven<std::int16_t>(at.x),
            sheet::roundHalfEven<std::int16_t>(at.y),
            sheet::roundHalfEven<std::int16_t>(std::sin(strike) * 18),
            sheet::roundHalfEven<std::int16_t>(std::cos(strike) * 18),
            dipSide,
            dip == 0};
}

// The cell under a position, which must be on the sheet and have data unless `needsData` is not
// asked for.
MapCell cellUnder(const sheet::ViewerSheet& sheet, MapPosition position, const PositionText& text,
                  const char* option, bool needsData) {
    const MapCell cell = cellAt(position);
    if (!onSheet(cell)) {
        throw UsageError(std::string(option) + " " + describe(text) +
                         ": off the sheet, whose map is 400 x 400 pixels");
    }
    // A negative elevation marks a cell without data.
    if (needsData && sheet.elevation.at(cell.column, cell.row) < 0) {
        throw UsageError(std::string(option) + " " + describe(text) +
                         ": the sheet has no elevation there; choose a cell with data or state "
                         "an elevation");
    }
    return cell;
}

}  // namespace

GroundPlane planeAtCell(const sheet::ViewerSheet& sheet, const SheetFrame& frame,
                        const PositionText& at, const geology::Attitude& attitude) {
    const MapPosition position = mapPositionOf(at, extentOf(frame));
    const MapCell cell = cellUnder(sheet, position, at, "--at", true);
    const geology::FramePoint centre = frame.grid.cell(cell.column, cell.row);
    // The plane and the figures need the grid's azimuth, while the attitude returned keeps the
    // values as given.
    const double gridDip = gridAzimuth(frame, attitude.dipDirection, centre);
    return {geology::Plane::ofAttitude(centre, sheet.elevation.at(cell.column, cell.row), gridDip,
                                       attitude.dip),
            figuresOf(frame, position, gridDip, attitude.dip),
            {2.0 * cell.column - 1, 2.0 * cell.row - 1},
            attitude.strike,
            attitude.dipDirection,
            attitude.dip,
            {geology::quadrantStrike(attitude.strike, "°"),
             geology::quadrantDip(attitude.dip, attitude.dipDirection)}};
}

// The caller must pass at least three points; the first also gives the position of the figures and
// the place where the grid azimuth is turned to true.
GroundPlane planeThroughPoints(const sheet::ViewerSheet& sheet, const SheetFrame& frame,
                               const std::vector<PositionText>& points) {
    std::vector<geology::ContactPoint> contacts;
    std::vector<MapPosition> positions;
    for (const PositionText& point : points) {
        const MapPosition position = mapPositionOf(point, extentOf(frame));
        // A point with a stated elevation may lie on a cell without data, but still has to be on
        // the sheet.
        const MapCell cell =
            cellUnder(sheet, position, point, "--three-points", !point.elevation.has_value());
        const double elevation =
            point.elevation.value_or(sheet.elevation.at(cell.column, cell.row));
        contacts.push_back({frame.grid.at(position.x / 2, position.y / 2), elevation});
        positions.push_back(position);
    }
    // Points on one line of the map are on one line on the ground: the frame's slight curvature
    // must not make a plane of them.
    const double ux = positions[1].x - positions[0].x, uy = positions[1].y - positions[0].y;
    const double vx = positions[2].x - positions[0].x, vy = positions[2].y - positions[0].y;
    // The cross product over both lengths is the sine of the angle between the two sides, so the
    // limit does not depend on how far apart the points lie. (0,0), (100,100), (200,200) give
    // 20000 - 20000 = 0; coinciding points give 0 <= 0 and are caught too.
    const bool onOneLine =
        std::abs(ux * vy - uy * vx) <= 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy);
    std::optional<geology::Plane> plane =
        onOneLine ? std::nullopt : geology::planeThrough(contacts[0], contacts[1], contacts[2]);
    if (!plane) {
        throw UsageError(
            "--three-points: the three points coincide or lie on one line, so they fix no plane");
    }
    // A level plane dips nowhere, so its direction is set to 0.
    const double dipDirection =
        plane->dipDegrees() == 0
            ? 0
            : trueAzimuth(frame, plane->dipAzimuthDegrees(), contacts[0].where);
    return {*plane,
            figuresOf(frame, positions[0], plane->dipAzimuthDegrees(), plane->dipDegrees()),
            positions[0],
            geology::rightHandStrike(dipDirection),
            dipDirection,
            plane->dipDegrees(),
            geology::groundTexts(dipDirection, plane->dipDegrees())};
}

std::string describePlane(const GroundPlane& plane) {
    char text[160];
    // The quadrant texts are made from values rounded to tenths, in step with the printed numbers;
    // %05.1f pads the strike to three digits, 45 becoming 045.0.
    std::snprintf(text, sizeof text,
                  "strike %s, dip %s (dip direction %.1f°), %05.1f/%.1f by the right-hand rule",
                  geology::quadrantStrike(std::round(plane.strike * 10) / 10, "°").c_str(),
                  geology::quadrantDip(std::round(plane.dip * 10) / 10,
                                       std::round(plane.dipDirection * 10) / 10)
                      .c_str(),
                  plane.dipDirection, geology::rightHandStrike(plane.dipDirection), plane.dip);
    return text;
}

}  // namespace memtool
