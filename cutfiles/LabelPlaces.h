#pragma once

#include <vector>

#include "cutfiles/Rings.h"

namespace cutfiles {

// The middle of a piece, where its label is looked for first: the cell farthest inside it, and
// how many cells of card surround that cell on every side (1 for a cell on the piece's edge).
struct LabelPlace {
    int column;
    int row;
    int depth;
};

// One place per piece, as the pieces are numbered.
std::vector<LabelPlace> deepestCells(const Components& pieces);

}  // namespace cutfiles
