#pragma once

#include <cstdint>
#include <vector>

#include "cutfiles/CellMask.h"

namespace cutfiles {

// A corner of the cell grid: x from the sheet's west edge, y from its north edge, in cells, so
// cell (column, row) spans x = column - 1 to column and y = row - 1 to row.
struct GridPoint {
    int x;
    int y;
    bool operator==(const GridPoint&) const = default;
};

// A closed outline along cell edges with a vertex only where it turns; the last vertex joins the
// first. Walked with the piece on its right (y down): outer rings clockwise as drawn, holes
// anticlockwise.
using Ring = std::vector<GridPoint>;

// The area in cells, positive for an outer ring and negative for a hole.
std::int64_t signedCellArea(const Ring& ring);

// One piece of card: cells joined by their edges (cells that touch only at a corner are pieces
// of their own, as a knife separates them), its outer ring and its holes.
struct Piece {
    Ring outer;
    std::vector<Ring> holes;
    int cells = 0;  // cells the piece holds
};

// The pieces of a layer, each edge between a held and an unheld cell on exactly one ring.
// Piece k holds the cells that componentsOf numbers k + 1.
std::vector<Piece> tracePieces(const CellMask& mask);

// Held cells numbered by the piece they belong to, from 1, by (column, row) as
// labels[column * 202 + row]; 0 for a cell not held.
struct Components {
    std::vector<int> labels;
    int count = 0;
    int at(int column, int row) const {
        return labels[static_cast<std::size_t>(column) * (CellMask::kCells + 2) +
                      static_cast<std::size_t>(row)];
    }
};
Components componentsOf(const CellMask& mask);

// Sets every cell whose centre lies inside the ring to `held`.
void fillRing(const Ring& ring, CellMask& mask, bool held);

}  // namespace cutfiles
