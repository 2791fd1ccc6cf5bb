/*
 * Turns grid positions into metres east and north, by plain multiplication or through a supplied
 * function. An empty place_ marks the square kind, and the lookups branch on it. The placed kind
 * computes its cell centres up front in a table that copies of the frame share.
 */
#include "geology/GridFrame.h"

#include <stdexcept>

namespace geology {

namespace {

constexpr int kCells = 200;

}  // namespace

GridFrame GridFrame::squareCells(double cellMetres) {
    GridFrame frame;
    frame.cellMetres_ = cellMetres;
    return frame;
}

GridFrame GridFrame::placed(Placement place) {
    GridFrame frame;
    auto cells = std::make_shared<std::vector<FramePoint>>();
    cells->reserve(kCells * kCells);
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            cells->push_back(place(column - 0.5, row - 0.5));
        }
    }
    frame.cells_ = std::move(cells);
    // Moved only now, since the loop above still calls it.
    frame.place_ = std::move(place);
    return frame;
}

FramePoint GridFrame::cell(int column, int row) const {
    if (!place_) {
        // Negated products, so that a difference of two norths rounds exactly as the outcrop
        // tool's difference of two souths.
        return {cellMetres_ * column, -(cellMetres_ * row)};
    }
    if (column < 1 || column > kCells || row < 1 || row > kCells) {
        throw std::out_of_range("cell " + std::to_string(column) + "," + std::to_string(row) +
                                " is not on the sheet");
    }
    // Cells count from 1: column 3, row 2 is entry 202.
    return (*cells_)[static_cast<std::size_t>((row - 1) * kCells + (column - 1))];
}

FramePoint GridFrame::at(double x, double y) const {
    if (!place_) {
        return {cellMetres_ * x, -(cellMetres_ * y)};
    }
    return place_(x, y);
}

}  // namespace geology
