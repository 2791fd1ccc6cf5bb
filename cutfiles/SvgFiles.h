#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cutfiles/ModelLayout.h"
#include "cutfiles/PinHoles.h"

namespace cutfiles {

// The cut file of layers[index], in millimetres at the material's scale, one cell of the sheet
// at its true size, the sheet's north-west corner at the origin: the outline of every piece as a
// closed path in pure red hairline (group "cut"), the pin holes as red hairline circles ("pins"),
// the next layer's outline as a blue etch ("etch") and the labels as black text ("label").
std::string layerSvg(const SheetModel& sheet, const Material& material,
                     const std::vector<Layer>& layers, std::size_t index,
                     const std::vector<PinHole>& pins);

// Whether `head`, a file's first kLayerSvgHead bytes or all of a shorter file, begins as the
// files of layerSvg do: the SVG element and then the group of the cut.
inline constexpr std::size_t kLayerSvgHead = 512;
bool beginsAsLayerSvg(std::string_view head);

// One page with every layer's outline in its colour in the model drawing, stacked from the
// bottom up, and the card count under it.
std::string overviewSvg(const SheetModel& sheet, const Material& material,
                        const std::vector<Layer>& layers);

// SVG path data of the rings, in millimetres: M, then H and V alternating, Z.
std::string pathData(const std::vector<const Ring*>& rings, double cellMm);

}  // namespace cutfiles
