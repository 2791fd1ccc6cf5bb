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
int pagesPerLayer(const SheetModel& sheet, const Material& material);

}  // namespace cutfiles
