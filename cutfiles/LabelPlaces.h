#pragma once

#include <vector>

#include "cutfiles/CellMask.h"
#include "cutfiles/Rings.h"

namespace cutfiles {

// Where a piece's label goes: the cell farthest inside it, and how many cells of card surround
// that cell on every side (1 for a cell on the piece's edge).
struct LabelPlace {
    int column;
    int row;
    int depth;
};

// One place per piece, in the order tracePieces gives the pieces.
std::vector<LabelPlace> labelPlaces(const CellMask& cut);

}  // namespace cutfiles
