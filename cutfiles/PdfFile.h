#pragma once

#include <string>
#include <vector>

#include "cutfiles/CardGeology.h"
#include "cutfiles/Cards.h"
#include "cutfiles/LayerText.h"

namespace cutfiles {

// How a layer's plan lies on A4 pages: upright or on its side, whichever takes fewer, and over
// as many as it needs, each page's part of it (its tile) within margins of 10 mm and above a
// strip that holds the caption, a 10 mm check square and the scale.
struct PageLayout {
    bool landscape;
    int columns;
    int rows;
    double tileWidthMm;
    double tileHeightMm;
};
PageLayout pageLayout(double widthMm, double heightMm);
PageLayout pageLayout(const SheetModel& sheet, const Material& material);

// Where the tiles of a layer meet on its plan.
PageSeams pageSeams(const SheetModel& sheet, const Material& material);

// Printable templates for cutting the cards with scissors: one layer a page in its colour in the
// model drawing, or coloured by the geology's units, with the next layer's place dashed, the
// geology's lines, the pin holes and the label. A layer larger than a page's tile is spread
// over several pages, each tile framed where it is to be trimmed. Every page says what it holds
// and at what scale, beside a check square that shows whether it was printed to that scale.
// Returns the PDF file's bytes.
std::string layersPdf(const SheetModel& sheet, const Material& material,
                      const std::vector<Card>& cards, const CardGeology* geology,
                      FileLanguage language);

// Pages a layer takes.
long long pagesPerLayer(const SheetModel& sheet, const Material& material);

// Two reams of paper; at the scale that fits A4, a page a layer, more than all the layers made.
inline constexpr long long kMostPages = 1000;
// Throws ModelTooLarge when the layers take more than kMostPages pages at the material's scale,
// naming the largest scale, the smallest N of 1:N, at which they do not.
void checkPageCount(const SheetModel& sheet, const Material& material);

}  // namespace cutfiles
