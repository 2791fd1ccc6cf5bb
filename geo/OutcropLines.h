#pragma once

#include <functional>
#include <vector>

#include "geo/SheetExtent.h"

namespace geo {

// Ground minus plane for each cell of a sheet, (column, row) from 1 to 200; a cell without data
// has none. The window inverts exactly the cells with data whose difference is 0 or more: the
// ground at or above the plane.
class PlaneDifference {
  public:
    // `ground(c, r)` in metres (negative: no data) and `plane(c, r)`, as the viewer holds them.
    PlaneDifference(const std::function<int(int, int)>& ground,
                    const std::function<double(int, int)>& plane);

    bool hasData(int column, int row) const { return data_[index(column, row)]; }
    double at(int column, int row) const { return difference_[index(column, row)]; }
    bool above(int column, int row) const { return hasData(column, row) && at(column, row) >= 0; }

  private:
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>(row - 1) * kSheetCells +
               static_cast<std::size_t>(column - 1);
    }
    std::vector<double> difference_;
    std::vector<bool> data_;
};

// A point of the sheet in cells: x east from the west edge, y south from the north edge; the
// centre of cell (c, r) is (c - 0.5, r - 0.5).
struct SheetPoint {
    double x;
    double y;
    bool operator==(const SheetPoint&) const = default;
};
using Polyline = std::vector<SheetPoint>;  // closed when its last point is its first

// The outcrop line: where the plane meets the ground, traced by marching squares over the cell
// centres. Each point lies on the segment between the centres of two neighbouring cells with
// data, one above the plane and one below, where the difference, interpolated linearly, is 0.
// Squares with a cell without data are left out: the line ends where the data ends.
std::vector<Polyline> traceOutcropLines(const PlaneDifference& difference);

// The ground above the plane as polygons along cell edges: for each 4-connected region of cells
// above the plane, its outer ring first, then its holes. Rings are closed; with north up the
// outer ring runs anticlockwise and each hole clockwise, as GeoJSON asks.
using Polygon = std::vector<Polyline>;
std::vector<Polygon> regionsAbovePlane(const PlaneDifference& difference);

}  // namespace geo
