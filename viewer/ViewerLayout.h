#pragma once

#include "FormLayout.h"
#include "ViewerParams.h"

namespace viewer {

ui::FormLayout mainWindowLayout(const ViewerParams& params);
ui::FormLayout sectionWindowLayout(const ViewerParams& params);
ui::FormLayout intervalDialogLayout();

}  // namespace viewer
