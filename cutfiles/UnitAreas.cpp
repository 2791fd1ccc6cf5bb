/*
 * Sorts a card's cells into one mask a unit in a single pass, then traces each mask that has cells
 * into rings, outer rings and holes alike, so that an even-odd fill leaves the holes open.
 */
#include "cutfiles/UnitAreas.h"

#include "cutfiles/Rings.h"

namespace cutfiles {

std::vector<std::vector<MmRing>> unitAreas(const Card& card, std::size_t units, CellMm cell) {
    constexpr int kCells = CellMask::kCells;
    std::vector<std::vector<MmRing>> areas(units);
    if (card.unitOfCell.empty()) {
        return areas;
    }
    std::vector<CellMask> cells(units);
    std::vector<bool> shown(units, false);
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            // Row by row from index 0, while the masks count from 1: i = 2, j = 3 reads index
            // kCells + 2.
            const int unit = card.unitOfCell[static_cast<std::size_t>(i - 1) * kCells +
                                             static_cast<std::size_t>(j - 1)];
            // A negative number or one past the units marks no mask, so such cells stay out of the
            // areas.
            if (unit >= 0 && static_cast<std::size_t>(unit) < units) {
                cells[static_cast<std::size_t>(unit)].set(i, j, true);
                shown[static_cast<std::size_t>(unit)] = true;
            }
        }
    }
    for (std::size_t unit = 0; unit < units; ++unit) {
        if (!shown[unit]) {
            continue;
        }
        for (const Piece& piece : tracePieces(cells[unit])) {
            areas[unit].push_back(ringInMm(piece.outer, cell));
            for (const Ring& hole : piece.holes) {
                areas[unit].push_back(ringInMm(hole, cell));
            }
        }
    }
    return areas;
}

}  // namespace cutfiles
