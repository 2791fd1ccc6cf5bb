#pragma once

#include <cstdint>

#include "sheet/CellGrid.h"

namespace enlargement {

// Whole metres by (row, column), rows north to south and columns west to east, 1 to 200 on the
// sheet; row 0 and column 0 stay 0. Unlike the viewers' grid the cells are 32 bits wide and have
// no value of their own for missing data: a "-9999" field is simply -1000 m.
using EnlargerGrid = sheet::CellGrid<std::int32_t, 201>;
// The source cells under the selection window by (row offset, column offset), with room to spare
// beyond the 42 offsets that are copied.
using WindowBlock = sheet::CellGrid<std::int32_t, 51>;

}  // namespace enlargement
