#pragma once

#include <functional>
#include <vector>

#include "cutfiles/CellMask.h"
#include "cutfiles/ModelLayout.h"
#include "cutfiles/Rings.h"

namespace cutfiles {

// A point on a card, in millimetres from the sheet's north-west corner: x east, y south.
struct MmPoint {
    double x;
    double y;
    bool operator==(const MmPoint&) const = default;
};
// A closed outline, its last point joined to its first.
using MmRing = std::vector<MmPoint>;
// An open line.
using MmLine = std::vector<MmPoint>;

// A piece of card as its outline runs: the outer ring and the holes in it.
struct Outline {
    MmRing outer;
    std::vector<MmRing> holes;
};

// A ring of cell corners on the card.
MmRing ringInMm(const Ring& ring, CellMm cell);
// The piece's rings on the card.
Outline outlineInMm(const Piece& piece, CellMm cell);
// The area, positive for a ring that runs clockwise as drawn (y south), as outer rings do.
double signedArea(const MmRing& ring);
double areaOf(const Outline& outline);

// The smallest box round the outlines' outer rings.
struct Box {
    double left;
    double top;
    double right;
    double bottom;
};
Box boundsOf(const Outline& outline);

// The cells whose centres the rings enclose, even-odd.
CellMask cellsInside(const std::vector<MmRing>& rings, CellMm cell);
// Whether `test(column, row)` holds for a cell whose centre the rings enclose, even-odd: a
// scan of the rows they span only.
bool anyCellInside(const std::vector<MmRing>& rings, CellMm cell,
                   const std::function<bool(int, int)>& test);
// The rings of an outline, the outer one first.
std::vector<MmRing> ringsOf(const Outline& outline);

}  // namespace cutfiles
