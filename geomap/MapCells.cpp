#include "geomap/MapCells.h"

namespace geomap {

MapCells::MapCells(const GeologicalMap& map, const sheet::ElevationGrid& ground,
                   const geology::GridFrame& frame)
    : unit_(kCellCount, -1), history_(kCellCount), sides_(map.events().size() * kCellCount) {
    std::vector<double> sides(map.events().size());
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            const std::int16_t g = ground.at(column, row);
            const geology::FramePoint at = frame.cell(column, row);
            const std::size_t k = index(column, row);
            history_[k] = map.history({at.east, at.north, static_cast<double>(g)}, sides.data());
            for (std::size_t e = 0; e < sides.size(); ++e) {
                sides_[e * kCellCount + k] = sides[e];
            }
            if (g >= 0) {
                unit_[k] = static_cast<int>(map.unitOf(history_[k]));
            }
        }
    }
}

}  // namespace geomap
