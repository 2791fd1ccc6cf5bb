#pragma once

#include <vector>

#include "geo/OutcropLines.h"
#include "sheet/ElevationGrid.h"

namespace handouts {

// A value for every cell of a sheet, (column, row) from 1 to 200, or none: the ground, or the
// ground's height above a plane.
class CellField {
  public:
    CellField();
    static CellField ofGround(const sheet::ElevationGrid& ground);

    void set(int column, int row, double value) {
        values_[index(column, row)] = value, data_[index(column, row)] = 1;
    }
    bool hasData(int column, int row) const { return data_[index(column, row)] != 0; }
    double at(int column, int row) const { return values_[index(column, row)]; }
    double lowest() const;
    double highest() const;

  private:
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>(row - 1) * geo::kSheetCells +
               static_cast<std::size_t>(column - 1);
    }
    std::vector<double> values_;
    std::vector<char> data_;
};

// Where the field equals `level`, traced as the outcrop lines are, by marching squares over the
// cell centres with the same rules: a cell at the level counts as above it, each point lies where
// the values of two neighbouring cells, interpolated linearly, meet the level, a saddle is
// resolved by the mean of its four cells, and the lines end where the data ends. Closed lines end
// at their first point.
std::vector<geo::Polyline> levelLines(const CellField& field, double level);

}  // namespace handouts
