#pragma once

#include "ui/FormLayout.h"

namespace viewer {

// 地質図, the geological map's window: the list of its units and faults, youngest first, the
// buttons that work on the entry chosen and on the plane just traced, and the depth under the
// cursor.
ui::FormLayout geoMapWindowLayout();

}  // namespace viewer
