/*
 * Answers a page's questions about a geological map through the handouts interface. The
 * constructor takes over the map and works out its drawing against the ground once. Surface cells,
 * contacts and faults are then read from that drawing, while units at depth, attitudes and
 * structure contours are worked from the map on request. The query methods are const and may be
 * called in any order.
 */
#include "geomap/PageGeology.h"

#include <cmath>
#include <numbers>

#include "geology/AttitudeNotation.h"
#include "geomap/StructureContours.h"

namespace geomap {

namespace {

// `moved` has a bit for each fault, so one unit in two fault blocks gives two different pairs.
handouts::PointUnit pointUnit(const geomap::GeologicalMap& map, const History& history) {
    return {static_cast<int>(map.unitOf(history)), static_cast<int>(history.moved)};
}

}  // namespace

// `drawing_` is built from `map_` and `frame_`, so both must stay declared before it in the class:
// members are initialised in declaration order. By then the parameter `map` has been moved from.
PageGeology::PageGeology(geomap::GeologicalMap map, const sheet::ElevationGrid& ground,
                         const geology::GridFrame& frame, geo::CellSize cellSize,
                         std::size_t contoured)
    : map_(std::move(map)),
      frame_(frame),
      drawing_(drawingOf(map_, ground, frame_, cellSize)),
      contoured_(contoured) {
    for (const Unit& unit : map_.units()) {
        units_.push_back({unit.name, unit.colour});
    }
}

handouts::PointUnit PageGeology::cellUnit(int column, int row) const {
    if (!drawing_.cells.hasData(column, row)) {
        return {};
    }
    return pointUnit(map_, drawing_.cells.historyOf(column, row));
}

handouts::PointUnit PageGeology::unitAt(double x, double y, double height) const {
    // The window's square cells stand a cell's centre at (column, row), the ground's at
    // (column - 0.5, row - 0.5).
    const geology::FramePoint at = frame_.square() ? frame_.at(x + 0.5, y + 0.5) : frame_.at(x, y);
    // The height is taken as given, not compared with the ground.
    return pointUnit(map_, map_.history({at.east, at.north, height}));
}

std::vector<handouts::MapLine> PageGeology::lines() const {
    std::vector<handouts::MapLine> lines;
    for (const MapLine& contact : drawing_.contacts) {
        for (const geo::Polyline& line : contact.lines) {
            lines.push_back({line, contact.kind == LineKind::unconformity
                                       ? handouts::LineKind::unconformity
                                       : handouts::LineKind::contact});
        }
    }
    for (const MapLine& fault : drawing_.faults) {
        const MapVector down =
            onTheMap(map_.faults()[fault.index].downthrownAzimuth, drawing_.cellSize);
        for (const geo::Polyline& line : fault.lines) {
            lines.push_back({line, handouts::LineKind::fault, {down.x, down.y}});
        }
    }
    return lines;
}

std::vector<handouts::AttitudeMark> PageGeology::attitudes() const {
    // The page stands true north up, so a direction on it is its bearing from true north.
    constexpr double kRadian = std::numbers::pi / 180;
    std::vector<handouts::AttitudeMark> marks;
    for (const AttitudeMark& mark : map_.attitudes()) {
        // The strike is the dip direction less 90: a dip direction of 120 gives 30, and 40 gives
        // -50, left negative. A dip of 34.56 is written as 34.6.
        marks.push_back({{mark.x, mark.y},
                         (mark.dipDirection - 90) * kRadian,
                         mark.dipDirection * kRadian,
                         geology::shortestDecimal(std::round(mark.dip * 10) / 10),
                         mark.dip == 0});
    }
    return marks;
}

std::vector<handouts::StructureContour> PageGeology::structureContours(double interval,
                                                                       double lowest,
                                                                       double highest) const {
    std::vector<handouts::StructureContour> contours;
    if (contoured_ >= map_.contacts().size()) {
        return contours;
    }
    // The qualifier is needed because the member of the same name hides the free function. A level
    // with three lines becomes three entries of equal height.
    for (StructureContour& level :
         geomap::structureContours(map_, contoured_, interval, frame_, lowest, highest)) {
        for (geo::Polyline& line : level.lines) {
            contours.push_back({std::move(line), level.height});
        }
    }
    return contours;
}

}  // namespace geomap
