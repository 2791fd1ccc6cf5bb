#pragma once

#include <cstdint>

#include "sheet/CellGrid.h"

namespace sheet {

// Elevations in whole metres by (column, row), columns west to east and rows north to south, both
// 1 to 200 on the sheet; -1 marks a cell without data. Storage reaches 250 each way and reads 0
// outside the sheet, so tools that sample a cell beyond an edge (column 0 or 201) need no test of
// their own.
using ElevationGrid = CellGrid<std::int16_t, 251>;
inline constexpr std::int16_t kNoData = -1;

}  // namespace sheet
