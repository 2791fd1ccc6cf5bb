#pragma once

#include <cstddef>
#include <vector>

#include "cutfiles/Cards.h"

namespace cutfiles {

// The cells of each of the geology's units on a card's top as closed rings along the cells'
// edges, in millimetres: one set of rings a unit (none for a unit the card does not show), to
// be filled even-odd and clipped to the card's outline. Drawn as one area a unit, the cells
// leave no seams between them.
std::vector<std::vector<MmRing>> unitAreas(const Card& card, std::size_t units, CellMm cell);

}  // namespace cutfiles
