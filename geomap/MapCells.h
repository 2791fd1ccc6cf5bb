#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geology/GridFrame.h"
#include "geomap/GeologicalMap.h"
#include "sheet/ElevationGrid.h"

namespace geomap {

// The map over a sheet's ground, cell by cell: the unit each cell's ground lies in, at its
// centre and its elevation, and how the cell stands to every event of the map.
class MapCells {
  public:
    MapCells(const GeologicalMap& map, const sheet::ElevationGrid& ground,
             const geology::GridFrame& frame);

    bool hasData(int column, int row) const { return unit_[index(column, row)] >= 0; }
    // The unit's place in the map's units, youngest first; none for a cell without data.
    std::optional<std::size_t> unitOf(int column, int row) const {
        const int unit = unit_[index(column, row)];
        return unit < 0 ? std::nullopt : std::optional<std::size_t>(unit);
    }
    const History& historyOf(int column, int row) const { return history_[index(column, row)]; }
    // The distance of the cell's ground from the surface of event e (GeologicalMap::events())
    // along its normal, as the ground stood when the event happened.
    double sideOf(std::size_t event, int column, int row) const {
        return sides_[event * kCellCount + index(column, row)];
    }
    // The same for every cell, row by row.
    std::span<const double> sidesOf(std::size_t event) const {
        return {sides_.data() + event * kCellCount, kCellCount};
    }

    static constexpr int kCells = 200;
    static constexpr std::size_t kCellCount = kCells * kCells;
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>(row - 1) * kCells + static_cast<std::size_t>(column - 1);
    }

  private:
    std::vector<int> unit_;
    std::vector<History> history_;
    std::vector<double> sides_;  // event by event, each row by row
};

}  // namespace geomap
