#pragma once

#include <cstdint>
#include <memory>

#include "enlargement/EnlargerGrid.h"

namespace enlargement {

// The top-left source cell of the 40 × 40 cell window released at overview pixel (x, y): the
// position limited to 0..159 each way in single precision, x first, then rounded half to even.
// The enlarged sheet's name and the 10 m conversion both place the window here.
struct WindowCorner {
    int row = 0;
    int column = 0;
};
WindowCorner windowCornerAt(float x, float y);

// One enlargement: where the window lay, the source cells gathered under it, and the grid five
// times finer that they blend into.
struct Enlargement {
    WindowCorner corner;
    // Offsets 0 to 41 each way; a source cell below 0 m (missing data) enters as -2 m.
    WindowBlock block;
    // Rows and columns 1 to 200: enlarged cell (i, j) lies at source position (row corner.row +
    // i / 5, column corner.column + j / 5), blended from its four neighbours in the block.
    EnlargerGrid grid;
    // Where the last enlarged cell worked out, (200, 200), lay: its block cell and its position in
    // it (1: the far edge of cell 39), the same each way. The window's state keeps them.
    std::int16_t lastBase = 0;
    float lastFraction = 0;
};

// The enlargement of `source` (a sheet's grid as the enlarger decodes it) for a release at
// overview pixel (x, y), any finite position: positions beyond the sheet are moved onto it.
std::unique_ptr<Enlargement> enlargeAt(const EnlargerGrid& source, float x, float y);

// The same into a block and a grid the caller keeps, such as the window's state, which then
// needs neither an allocation nor a copy of 160 KB for each release; only the cells an
// Enlargement sets are written. Returns where the window and the last cell lay.
struct EnlargementPlace {
    WindowCorner corner;
    std::int16_t lastBase = 0;
    float lastFraction = 0;
};
EnlargementPlace enlargeInto(const EnlargerGrid& source, float x, float y, WindowBlock& block,
                             EnlargerGrid& grid);

}  // namespace enlargement
