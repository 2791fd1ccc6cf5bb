#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "cutfiles/Cards.h"

namespace cutfiles {

// Pieces stand this far apart on a board, and from its edges, beside the kerf.
inline constexpr double kBoardGapMm = 2.0;

// A piece on a board: which card's which piece, moved from its place on the sheet's plan.
struct BoardPiece {
    std::size_t card;
    std::size_t piece;
    MmPoint shift;
};
using Board = std::vector<BoardPiece>;

// A piece larger than the bed it is to be packed on.
struct BedTooSmall : ModelTooLarge {
    using ModelTooLarge::ModelTooLarge;
};

// The pieces of all the cards on as few boards of the bed as a packing in shelves finds, each
// piece as it lies on the plan (turned by nothing, with its label), none of them closer to
// another or to the board's edge than kBoardGapMm beyond their kerfs. Throws ModelTooLarge for
// a piece larger than the bed, naming it and the scale at which it would fit.
std::vector<Board> packBoards(const std::vector<Card>& cards, Bed bed, double kerfMm, int scale);

}  // namespace cutfiles
