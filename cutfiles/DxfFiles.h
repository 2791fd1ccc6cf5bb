#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cutfiles/Cards.h"

namespace cutfiles {

// A cut file as DXF R12, which every cutter's software reads, `widthMm` by `heightMm` in
// millimetres with y up: on layer CUT in red the pieces' outlines a kerf's half outside them as
// closed polylines and the pin holes as circles; on ETCH in blue the etch, on GEOLOGY in blue
// the geology's lines; on LABEL the labels as text, centred where the SVG has them.
std::string cutDxf(const std::vector<PlacedPiece>& pieces, double widthMm, double heightMm,
                   double kerfMm);

// Whether `head`, a file's first kLayerDxfHead bytes or all of a shorter file, begins as the
// files of cutDxf do.
inline constexpr std::size_t kLayerDxfHead = 64;
bool beginsAsCutDxf(std::string_view head);

}  // namespace cutfiles
