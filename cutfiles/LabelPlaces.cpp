/*
 * Finds the cell deepest inside each piece: two opposite sweeps give every card cell its distance
 * to bare ground, then one scan keeps each piece's best.
 */
#include "cutfiles/LabelPlaces.h"

#include <algorithm>

namespace cutfiles {

std::vector<LabelPlace> deepestCells(const Components& pieces) {
    constexpr int kCells = CellMask::kCells;
    // Chessboard distance to the nearest cell off the card, in two sweeps.
    std::vector<int> depth(static_cast<std::size_t>(kCells + 2) * (kCells + 2), 0);
    // The extra ring of cells stays 0, so neighbours need no bounds check and the grid's edge
    // counts as off the card.
    auto at = [&depth](int i, int j) -> int& {
        return depth[static_cast<std::size_t>(i) * (kCells + 2) + static_cast<std::size_t>(j)];
    };
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            if (pieces.at(i, j)) {
                at(i, j) =
                    1 + std::min({at(i - 1, j - 1), at(i - 1, j), at(i - 1, j + 1), at(i, j - 1)});
            }
        }
    }
    // Lowers what the first sweep could not yet know: in a lone 3 by 3 block, cell (3, 2) falls
    // from 2 to 1 and the centre stays 2.
    for (int i = kCells; i >= 1; --i) {
        for (int j = kCells; j >= 1; --j) {
            if (pieces.at(i, j)) {
                at(i, j) = std::min(at(i, j), 1 + std::min({at(i + 1, j + 1), at(i + 1, j),
                                                            at(i + 1, j - 1), at(i, j + 1)}));
            }
        }
    }
    std::vector<LabelPlace> places(static_cast<std::size_t>(pieces.count), {0, 0, 0});
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            if (int c = pieces.at(i, j)) {
                LabelPlace& place = places[static_cast<std::size_t>(c - 1)];
                // Ties keep the first cell found, west to east; a piece without cells stays at
                // depth 0.
                if (at(i, j) > place.depth) {
                    place = {i, j, at(i, j)};
                }
            }
        }
    }
    return places;
}

}  // namespace cutfiles
