#pragma once

#include <vector>

#include "cutfiles/Outlines.h"

namespace cutfiles {

// Areas and lines on a card as Clipper works them, on a grid of a nanometre: far finer than any
// cutter, so the results are the exact ones to the file's micrometre.

// The outline moved out by `distanceMm` (in for a negative one): its outer ring grown and its
// holes shrunk, the corners kept sharp, as a kerf takes them. Shrinking may split it.
std::vector<Outline> offsetOutline(const Outline& outline, double distanceMm);

// Whether no disc `widthMm` across fits inside the outline.
bool narrowerThan(const Outline& outline, double widthMm);

// The area common to both sets, and the area of the first outside the second.
std::vector<Outline> intersectionOf(const std::vector<Outline>& a, const std::vector<Outline>& b);
std::vector<Outline> differenceOf(const std::vector<Outline>& a, const std::vector<Outline>& b);

// The area the rings enclose, each running with it on its right as drawn (outer rings
// clockwise, holes anticlockwise), as outlines that do not cross themselves.
std::vector<Outline> outlinesOfRings(const std::vector<MmRing>& rings);

// The parts of the lines that lie inside the area.
std::vector<MmLine> linesWithin(const std::vector<MmLine>& lines, const std::vector<Outline>& area);

}  // namespace cutfiles
