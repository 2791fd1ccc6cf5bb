#pragma once

#include <span>
#include <vector>

#include "geo/OutcropLines.h"

namespace geomap {

// A value at every cell of a sheet, row by row as MapCells::index orders them, whose level 0 is
// traced, and the group of each cell: only squares of four cells of one group are traced, so a
// line stops where its group ends, at a fault, or where what it bounds is not there. A group
// below 0 leaves the cell out.
struct LevelField {
    std::span<const double> value;
    std::span<const int> group;
};

// The lines of level 0 by marching squares over the cell centres, as the outcrop lines are
// traced (geo/OutcropLines.h): each point on the segment between the centres of two cells, one at
// or above 0 and one below, where the value, interpolated linearly, is 0. A line closed on
// itself ends with its first point.
std::vector<geo::Polyline> levelLines(const LevelField& field);

}  // namespace geomap
