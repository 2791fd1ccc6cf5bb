#pragma once

#include <array>
#include <cstddef>

namespace cutfiles {

// Which of a sheet's 200 x 200 cells a layer holds, by (column, row), both 1 to 200; anything
// outside the sheet reads as not held, so a tracer needs no test at the sheet's edge.
class CellMask {
  public:
    static constexpr int kCells = 200;

    bool at(int column, int row) const {
        return column >= 1 && column <= kCells && row >= 1 && row <= kCells &&
               cells_[index(column, row)];
    }
    void set(int column, int row, bool held) { cells_[index(column, row)] = held; }
    bool operator==(const CellMask&) const = default;

  private:
    static std::size_t index(int column, int row) {
        return static_cast<std::size_t>(column - 1) * kCells + static_cast<std::size_t>(row - 1);
    }
    std::array<bool, static_cast<std::size_t>(kCells) * kCells> cells_{};
};

}  // namespace cutfiles
