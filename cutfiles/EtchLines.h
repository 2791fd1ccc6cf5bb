#pragma once

#include <vector>

#include "cutfiles/Outlines.h"

namespace cutfiles {

// Where the next layer's card goes on this one, to be etched: the next layer's outline, less
// every stretch of it that runs along this layer's own cut (the sheet's edge, a cliff where two
// layers' outlines meet), which the laser cuts anyway, and less whatever lies off this card.
// One set of lines for each of this layer's pieces, in their order.
std::vector<std::vector<MmLine>> etchLines(const std::vector<Outline>& next,
                                           const std::vector<Outline>& card);

}  // namespace cutfiles
