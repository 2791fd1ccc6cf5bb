#pragma once

#include "ui/FormLayout.h"
#include "viewer/ViewerParams.h"

namespace viewer {

ui::FormLayout mainWindowLayout(const ViewerParams& params);
ui::FormLayout sectionWindowLayout(const ViewerParams& params);
ui::FormLayout intervalDialogLayout();
// 立体図, the block diagram's window.
ui::FormLayout blockWindowLayout();

}  // namespace viewer
