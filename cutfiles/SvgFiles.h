#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cutfiles/CardGeology.h"
#include "cutfiles/Cards.h"
#include "cutfiles/LayerText.h"

namespace cutfiles {

// A cut file, `widthMm` by `heightMm`, in millimetres: the pieces' outlines, a kerf's half
// outside them, as closed paths in pure red hairline (layer "cut"), the pin holes as red
// hairline circles ("pins"), the etch in blue ("etch"), the geology's lines in blue too
// ("geology") and the labels as black text ("label"), each group a named layer as vector
// editors take them.
std::string cutSvg(const std::vector<PlacedPiece>& pieces, double widthMm, double heightMm,
                   double kerfMm);

// The cut file of a layer: its card where it lies on the sheet's plan, the sheet's north-west
// corner at the origin.
std::string layerSvg(const SheetModel& sheet, const Material& material, const Card& card);

// Whether `head`, a file's first kLayerSvgHead bytes or all of a shorter file, begins as the
// files of cutSvg do, or as earlier versions of them did: the SVG element and then the group of
// the cut.
inline constexpr std::size_t kLayerSvgHead = 512;
bool beginsAsLayerSvg(std::string_view head);

// One page with every card in its colour in the model drawing, or coloured by the geology's
// units, stacked from the bottom up, and under it the card count, the scale and the units.
std::string overviewSvg(const SheetModel& sheet, const Material& material,
                        const std::vector<Card>& cards, const CardGeology* geology,
                        FileLanguage language);

// SVG path data of the points, in millimetres: M, then H, V or L, and Z after each closed ring.
std::string pathData(const std::vector<std::vector<MmPoint>>& lines, bool closed,
                     MmPoint shift = {0, 0});

}  // namespace cutfiles
