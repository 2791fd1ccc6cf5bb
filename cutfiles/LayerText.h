#pragma once

#include <string>

#include "cutfiles/ModelLayout.h"

namespace cutfiles {

// What is engraved on a layer's main piece and printed on its page: sheet code, place name,
// layer number and the elevation it starts at.
std::string layerLabel(const SheetModel& sheet, const Layer& layer);

// The model drawing's own legend: "100ｍ間隔14枚必要です".
std::string cardCountText(int intervalMetres, std::size_t layers);

}  // namespace cutfiles
