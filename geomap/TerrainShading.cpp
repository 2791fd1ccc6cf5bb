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
    auto heightOr = [&](int column, int row, double own) {
        const std::int16_t g = ground.at(column, row);
        return g < 0 ? own : static_cast<double>(g);
    };
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            const std::int16_t g = ground.at(column, row);
            if (g < 0) {
                continue;
            }
            const int west = std::max(column - 1, 1), east = std::min(column + 1, kCells);
            const int north = std::max(row - 1, 1), south = std::min(row + 1, kCells);
            const geology::FramePoint w = frame.cell(west, row), e = frame.cell(east, row);
            const geology::FramePoint n = frame.cell(column, north), s = frame.cell(column, south);
            const double eastward = (heightOr(east, row, g) - heightOr(west, row, g)) /
                                    std::hypot(e.east - w.east, e.north - w.north);
            const double northward = (heightOr(column, north, g) - heightOr(column, south, g)) /
                                     std::hypot(n.east - s.east, n.north - s.north);
            // The ground's upward normal against the light, level ground counting as fully lit.
            const double light = (-eastward * lightEast - northward * lightNorth + lightUp) /
                                 std::sqrt(eastward * eastward + northward * northward + 1) /
                                 lightUp;
            factors[MapCells::index(column, row)] = std::clamp(0.45 + 0.55 * light, 0.45, 1.0);
        }
    }
    return factors;
}

ui::Rgb shaded(ui::Rgb colour, double factor) {
    auto part = [&](int value) { return sheet::roundHalfEven<int>(value * factor); };
    return ui::rgb(part(ui::redOf(colour)), part(ui::greenOf(colour)), part(ui::blueOf(colour)));
}

}  // namespace geomap
