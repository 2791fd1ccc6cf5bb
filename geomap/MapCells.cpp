/*
 * Fills the three tables that the accessors read, in one pass over the sheet's 200 x 200 cells:
 * map.history gives a cell's history and its distance to each event, and the unit follows from
 * that history.
 */
#include "geomap/MapCells.h"

namespace geomap {

MapCells::MapCells(const GeologicalMap& map, const sheet::ElevationGrid& ground,
                   const geology::GridFrame& frame)
    : unit_(kCellCount, -1), history_(kCellCount), sides_(map.events().size() * kCellCount) {
    // A row's distances cell by cell, then laid into each event's rows: the writes run along
    // memory both times.
    const std::size_t events = map.events().size();
    std::vector<double> row(events * kCells);
    for (int r = 1; r <= kCells; ++r) {
        for (int column = 1; column <= kCells; ++column) {
            const std::int16_t g = ground.at(column, r);
            const geology::FramePoint at = frame.cell(column, r);
            const std::size_t k = index(column, r);
            history_[k] = map.history({at.east, at.north, static_cast<double>(g)},
                                      row.data() + static_cast<std::size_t>(column - 1) * events);
            // A cell below 0 keeps unit -1, no data, yet its history and distances are still
            // filled from that elevation.
            if (g >= 0) {
                unit_[k] = static_cast<int>(map.unitOf(history_[k]));
            }
        }
        for (std::size_t e = 0; e < events; ++e) {
            // Event 2 at column 3, row 2 lands at 2 * 40000 + 200 + 2 = 80202, where sideOf looks
            // for it.
            double* to = sides_.data() + e * kCellCount + index(1, r);
            for (std::size_t c = 0; c < kCells; ++c) {
                to[c] = row[c * events + e];
            }
        }
    }
}

}  // namespace geomap
