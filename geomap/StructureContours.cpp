/*
 * Draws a contact's contours by cutting the map with level planes. `contactRange` bounds the
 * heights the contact can reach, which fixes the levels to try. For each level the whole grid of
 * cells is asked which side of the contact it lies on and which block it is in, and `levelLines`
 * makes the lines from those two arrays.
 */
#include "geomap/StructureContours.h"

#include <algorithm>
#include <cmath>

#include "geomap/LevelLines.h"
#include "geomap/MapCells.h"
#include "wording/Translation.h"

namespace geomap {

std::pair<double, double> contactRange(const GeologicalMap& map, std::size_t k,
                                       const geology::GridFrame& frame) {
    const Surface& surface = map.contacts()[k].surface;
    const std::uint32_t after = map.faultsAfterContact(k);
    double low = INFINITY, high = -INFINITY;
    // A block moved by some of the younger faults is the plane moved by the sum of their slips;
    // a plane's extremes over the sheet lie at its corners.
    const geology::FramePoint corners[] = {frame.at(0, 0), frame.at(200, 0), frame.at(0, 200),
                                           frame.at(200, 200)};
    // Each value of `moved` is a set of faults, one bit per fault, so the work doubles with every
    // fault and their number must stay below 32.
    for (std::uint32_t moved = 0; moved < (1u << map.faults().size()); ++moved) {
        // Faults that are not younger than the contact did not move it. With `after` 6 of three
        // faults, only the sets 0, 2, 4 and 6 remain.
        if ((moved & ~after) != 0) {
            continue;
        }
        Point3 shift{0, 0, 0};
        for (std::size_t f = 0; f < map.faults().size(); ++f) {
            if (moved & (1u << f)) {
                shift.east += map.faults()[f].slip.east;
                shift.north += map.faults()[f].slip.north;
                shift.up += map.faults()[f].slip.up;
            }
        }
        for (geology::FramePoint corner : corners) {
            // The moved plane at a corner is the unmoved plane at the point the corner came from,
            // raised by the slip. If that point is 10 m higher than the corner and the slip is 5 m
            // down, the height is 5 m more.
            const double h =
                surface.heightAt({corner.east - shift.east, corner.north - shift.north}) + shift.up;
            low = std::min(low, h);
            high = std::max(high, h);
        }
    }
    return {low, high};
}

std::vector<StructureContour> structureContours(const GeologicalMap& map, std::size_t k,
                                                double interval, const geology::GridFrame& frame) {
    // Written as a negation so that NaN is refused too.
    if (!(interval > 0) || !std::isfinite(interval)) {
        throw std::invalid_argument(
            wording::translate("geomap", "構造等高線の間隔は正の数(m)で与えてください"));
    }
    const auto [low, high] = contactRange(map, k, frame);
    // A range of 132 to 287 at 50 gives levels 3 to 5: 150, 200 and 250 m. When no multiple falls
    // in the range, `first` exceeds `last` and the result is empty.
    const double first = std::ceil(low / interval), last = std::floor(high / interval);
    if (last - first + 1 > kMostStructureContours) {
        throw std::invalid_argument(wording::fill(
            wording::translate("geomap",
                               "構造等高線が%1本を超えます。間隔を広げてください（この面は%2mから"
                               "%3mまであります）"),
            {std::to_string(kMostStructureContours), std::to_string(std::lround(low)),
             std::to_string(std::lround(high))}));
    }
    const std::size_t event = map.eventOfContact(k);
    const std::uint32_t after = map.faultsAfterContact(k);
    std::vector<double> sides(map.events().size());
    std::vector<double> values(MapCells::kCellCount);
    std::vector<int> groups(MapCells::kCellCount);
    std::vector<StructureContour> contours;
    for (double level = first; level <= last; ++level) {
        // Multiplied out from a whole number, so rounding errors do not build up from level to
        // level.
        const double height = level * interval;
        for (int row = 1; row <= MapCells::kCells; ++row) {
            for (int column = 1; column <= MapCells::kCells; ++column) {
                const geology::FramePoint at = frame.cell(column, row);
                const History h = map.history({at.east, at.north, height}, sides.data());
                const std::size_t cell = MapCells::index(column, row);
                values[cell] = sides[event];
                // Older faults are masked out, as they do not part the contact: with `after` 6,
                // `moved` 7 and 6 share group 6. Cells without the contact get -1.
                groups[cell] = map.contactPresent(k, h) ? static_cast<int>(h.moved & after) : -1;
            }
        }
        std::vector<geo::Polyline> lines = levelLines({values, groups});
        // The range counts blocks that may not occur on the sheet, so a level can turn out empty.
        if (!lines.empty()) {
            contours.push_back({height, std::move(lines)});
        }
    }
    return contours;
}

}  // namespace geomap
