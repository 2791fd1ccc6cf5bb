#pragma once

#include "cutfiles/ModelLayout.h"
#include "viewer/ViewerParams.h"
#include "viewer/ViewerState.h"

namespace viewer {

// The sheet in use as the cut files need it: its code, place, elevations and extremes as loaded.
cutfiles::SheetModel modelCutSheet(const ViewerState& state, const ViewerParams& params);

}  // namespace viewer
