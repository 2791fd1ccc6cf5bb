/*
 * Works out how much to darken each map cell for relief, and applies such a factor to a colour.
 * Slopes come from the heights of the neighbouring cells over their true distance in the frame,
 * and the brightness from the angle between the ground's normal and a fixed light.
 */
#include "geomap/TerrainShading.h"

#include <algorithm>
#include <cmath>

#include "geomap/MapCells.h"
#include "sheet/NumberRules.h"

namespace geomap {

std::vector<double> terrainShading(const sheet::ElevationGrid& ground,
                                   const geology::GridFrame& frame) {
    constexpr int kCells = MapCells::kCells;
    // The light: from azimuth 315 degrees, 45 degrees up.
    const double half = std::sqrt(0.5);
    const double lightEast = -half * half, lightNorth = half * half, lightUp = half;
    std::vector<double> factors(MapCells::kCellCount, 1.0);
    // A neighbour without data takes the cell's own height, so a gap does not look like a cliff.
    auto heightOr = [&](int column, int row, double own) {
        const std::int16_t g = ground.at(column, row);
        return g < 0 ? own : static_cast<double>(g);
    };
    std::vector<geology::FramePoint> cells(MapCells::kCellCount);
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            cells[MapCells::index(column, row)] = frame.cell(column, row);
        }
    }
    auto apart = [&](int c1, int r1, int c2, int r2) {
        const geology::FramePoint a = cells[MapCells::index(c1, r1)];
        const geology::FramePoint b = cells[MapCells::index(c2, r2)];
        return std::sqrt((a.east - b.east) * (a.east - b.east) +
                         (a.north - b.north) * (a.north - b.north));
    };
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            const std::int16_t g = ground.at(column, row);
            if (g < 0) {
                continue;
            }
            // At the sheet's edge the cell itself stands in for the missing neighbour, and `apart`
            // then measures one cell instead of two.
            const int west = std::max(column - 1, 1), east = std::min(column + 1, kCells);
            const int north = std::max(row - 1, 1), south = std::min(row + 1, kCells);
            const double eastward =
                (heightOr(east, row, g) - heightOr(west, row, g)) / apart(east, row, west, row);
            // Rows count southwards, so the row above is the northern one.
            const double northward = (heightOr(column, north, g) - heightOr(column, south, g)) /
                                     apart(column, north, column, south);
            // The ground's upward normal against the light, level ground counting as fully lit.
            const double light = (-eastward * lightEast - northward * lightNorth + lightUp) /
                                 std::sqrt(eastward * eastward + northward * northward + 1) /
                                 lightUp;
            // Level ground gives 1. A 45 degree slope falling due east has light 0.207 and factor
            // 0.564; slopes turned to the light are capped at 1, and those turned fully away stop
            // at 0.45.
            factors[MapCells::index(column, row)] = std::clamp(0.45 + 0.55 * light, 0.45, 1.0);
        }
    }
    return factors;
}

// The factor should lie within 0 to 1 to keep each part in range. Halves go to the even number:
// 201 at 0.5 gives 100.
ui::Rgb shaded(ui::Rgb colour, double factor) {
    auto part = [&](int value) { return sheet::roundHalfEven<int>(value * factor); };
    return ui::rgb(part(ui::redOf(colour)), part(ui::greenOf(colour)), part(ui::blueOf(colour)));
}

}  // namespace geomap
