/*
 * Traces where contacts and faults meet the ground and sets the ticks on fault lines. For each
 * contact or fault, linesOf gives the cells a group, -1 where the line must not be drawn and
 * otherwise the later faults that moved the cell, and levelLines traces the surface from the
 * cells' distances and groups. Blocks that a later fault displaced differently are thus kept
 * apart.
 */
#include "geomap/MapLines.h"

#include <cmath>
#include <numbers>

#include "geomap/LevelLines.h"

namespace geomap {

namespace {

constexpr int kCells = MapCells::kCells;

// The event's distances as the cells hold them, with the groups, one table for all the lines
// of a drawing.
template <typename GroupOf>
std::vector<geo::Polyline> linesOf(std::vector<int>& groups, const MapCells& cells,
                                   std::size_t event, GroupOf groupOf) {
    groups.resize(MapCells::kCellCount);
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            // The test for data comes first because groupOf in faultLines relies on the cell
            // having a unit.
            groups[MapCells::index(column, row)] =
                cells.hasData(column, row) ? groupOf(column, row) : -1;
        }
    }
    return levelLines({cells.sidesOf(event), groups});
}

}  // namespace

std::vector<MapLine> contactLines(const GeologicalMap& map, const MapCells& cells) {
    std::vector<MapLine> lines;
    std::vector<int> groups;
    for (std::size_t k = 0; k < map.contacts().size(); ++k) {
        const std::uint32_t after = map.faultsAfterContact(k);
        lines.push_back(
            {map.contacts()[k].unconformity ? LineKind::unconformity : LineKind::contact, k,
             linesOf(groups, cells, map.eventOfContact(k), [&](int column, int row) {
                 const History& h = cells.historyOf(column, row);
                 // Older faults are masked out, as they do not offset this contact. In binary,
                 // with `after` 110, cells moved by 011 and 010 share group 2, while 111 falls in
                 // group 6.
                 return map.contactPresent(k, h) ? static_cast<int>(h.moved & after) : -1;
             })});
    }
    return lines;
}

std::vector<MapLine> faultLines(const GeologicalMap& map, const MapCells& cells) {
    std::vector<MapLine> lines;
    std::vector<int> groups;
    for (std::size_t f = 0; f < map.faults().size(); ++f) {
        const std::uint32_t after = map.faultsAfterFault(f);
        lines.push_back({LineKind::fault, f,
                         linesOf(groups, cells, map.eventOfFault(f), [&](int column, int row) {
                             return map.faultPresent(f, *cells.unitOf(column, row))
                                        ? static_cast<int>(cells.historyOf(column, row).moved &
                                                           after)
                                        : -1;
                         })});
    }
    return lines;
}

MapVector onTheMap(double gridAzimuth, geo::CellSize cells) {
    const double a = gridAzimuth * std::numbers::pi / 180;
    // Metres become cells before the scaling to length 1, and north is minus y. An azimuth of 45
    // on cells 100 wide and 125 high gives (0.78, -0.62), not the diagonal.
    const double x = std::sin(a) / cells.eastWest, y = -std::cos(a) / cells.northSouth;
    const double length = std::hypot(x, y);
    return {x / length, y / length};
}

std::vector<Tick> faultTicks(const Fault& fault, const std::vector<geo::Polyline>& lines,
                             geo::CellSize cells, double spacing, double length) {
    const MapVector down = onTheMap(fault.downthrownAzimuth, cells);
    std::vector<Tick> ticks;
    for (const geo::Polyline& line : lines) {
        // Carried over from segment to segment, so vertices do not disturb the rhythm: a spacing
        // of 10 puts ticks at 5, 15 and 25. The spacing must be above 0, or the loop below would
        // not end.
        double next = spacing / 2;  // the distance along the line of the next tick
        double walked = 0;
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const geo::SheetPoint a = line[k], b = line[k + 1];
            const double step = std::hypot(b.x - a.x, b.y - a.y);
            while (step > 0 && next <= walked + step) {
                const double t = (next - walked) / step;
                const geo::SheetPoint at{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                // Square to the line, on the side the downthrown block lies.
                double nx = -(b.y - a.y) / step, ny = (b.x - a.x) / step;
                // For a line running east the first normal points south; a block down to the north
                // makes the product negative and turns it.
                if (nx * down.x + ny * down.y < 0) {
                    nx = -nx;
                    ny = -ny;
                }
                ticks.push_back({at, {at.x + length * nx, at.y + length * ny}});
                next += spacing;
            }
            walked += step;
        }
    }
    return ticks;
}

}  // namespace geomap
