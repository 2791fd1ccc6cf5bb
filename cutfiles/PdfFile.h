#pragma once

#include <string>
#include <vector>

#include "cutfiles/ModelLayout.h"
#include "cutfiles/PinHoles.h"

namespace cutfiles {

// Printable templates for cutting the cards with scissors: one layer a page in its colour in the
// model drawing, with the next layer's outline dashed, the pin holes and the label. A layer
// larger than an A4 page's printable area is tiled over several pages with crop marks at the
// tiles' corners. Returns the PDF file's bytes.
std::string layersPdf(const SheetModel& sheet, const Material& material,
                      const std::vector<Layer>& layers, const std::vector<PinHole>& pins);

// Pages a layer takes: columns times rows of A4 tiles.
long long pagesPerLayer(const SheetModel& sheet, const Material& material);

// Two reams of paper; at the scale that fits A4, a page a layer, more than all the layers made.
inline constexpr long long kMostPages = 1000;
// Throws ModelTooLarge when the layers take more than kMostPages pages at the material's scale,
// naming the largest scale, the smallest N of 1:N, at which they do not.
void checkPageCount(const SheetModel& sheet, const Material& material);

}  // namespace cutfiles
