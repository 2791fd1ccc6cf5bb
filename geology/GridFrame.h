#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace geology {

// A point in a flat frame on the ground, metres east and north.
struct FramePoint {
    double east;
    double north;
};

// Where the cells of a sheet's 200 x 200 grid stand in a flat frame on the ground: what a plane is
// laid in and distances are measured in. Positions of the grid are given in cells, x east of the
// west edge and y south of the north edge.
class GridFrame {
  public:
    // The windows' own arithmetic: square cells `cellMetres` apart, cell (column, row) standing
    // at column x cellMetres east and row x cellMetres south of the grid's north-west corner, as
    // the outcrop tool lays its plane.
    static GridFrame squareCells(double cellMetres);

    // Cells where `place` puts the points of the grid, a cell's centre at (column - 0.5,
    // row - 0.5). The 200 x 200 cells are placed once, so the frame may be expensive.
    using Placement = std::function<FramePoint(double x, double y)>;
    static GridFrame placed(Placement place);

    // Cell (column, row), 1 to 200 each way; the square frame takes any cell.
    FramePoint cell(int column, int row) const;
    // Any position of the grid.
    FramePoint at(double x, double y) const;

    // Whether the cells are the windows' square ones.
    bool square() const { return !place_; }

  private:
    double cellMetres_ = 0;
    Placement place_;
    std::shared_ptr<const std::vector<FramePoint>> cells_;  // row by row, 200 x 200
};

}  // namespace geology
