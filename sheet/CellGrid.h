#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace sheet {

// A fixed grid of cells addressed (first, second) from 0 to Size - 1 each way, zero-filled. The
// viewers address it (column, row), the enlarger (row, column); the grids never change size, so
// nothing is allocated while a program runs.
template <typename Cell, int Size>
class CellGrid {
  public:
    static constexpr int kStorage = Size;

    Cell at(int first, int second) const { return cells_[index(first, second)]; }
    Cell& at(int first, int second) { return cells_[index(first, second)]; }
    void set(int first, int second, Cell value) { cells_[index(first, second)] = value; }
    // The Size cells of one `first`, at second = 0 to Size - 1, for passes over a whole grid.
    const Cell* along(int first) const { return cells_.data() + index(first, 0); }
    Cell* along(int first) { return cells_.data() + index(first, 0); }
    void fill(Cell value) { cells_.fill(value); }
    bool operator==(const CellGrid&) const = default;

  private:
    static std::size_t index(int first, int second) {
        assert(first >= 0 && first < Size && second >= 0 && second < Size);
        return static_cast<std::size_t>(first) * Size + static_cast<std::size_t>(second);
    }
    std::array<Cell, static_cast<std::size_t>(Size) * Size> cells_{};
};

}  // namespace sheet
