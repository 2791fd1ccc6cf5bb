#pragma once

#include <cstdint>

#include "maps/IntervalTables.h"
#include "sheet/ElevationGrid.h"
#include "ui/Canvas.h"

namespace maps {

// The map picture a viewer shows of a sheet once the drawing is made at the interval, as its
// picture save writes it: the map, its scale bar and the window's face colour around them.
ui::Canvas planPicture(const sheet::ElevationGrid& grid, Plan plan, std::int16_t interval);

}  // namespace maps
