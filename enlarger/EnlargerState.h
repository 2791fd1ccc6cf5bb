#pragma once

#include <cstdint>
#include <string>

#include "sheet/CellGrid.h"
#include "sheet/SheetRecords.h"

namespace enlarger {

// Whole metres by (row, column), rows north to south and columns west to east, 1 to 200 on the
// sheet; row 0 and column 0 stay 0. Unlike the viewers' grid the cells are 32 bits wide and have
// no value of their own for missing data: a "-9999" field is simply -1000 m.
using EnlargerGrid = sheet::CellGrid<std::int32_t, 201>;
// The source cells under the selection window by (row offset, column offset), with room to spare
// beyond the 42 offsets that are copied.
using WindowBlock = sheet::CellGrid<std::int32_t, 51>;

// The enlarger window's whole state, in the order its parts were laid down: the sheet, the tint
// working arrays, the selection, the tint interval, the interpolation. Everything starts at zero.
struct EnlargerState {
    std::string PathName;  // UTF-8 path of the sheet to load; emptied once it is loaded
    sheet::SheetRecords sheetRecords;
    EnlargerGrid sourceGrid;

    // Shared by the overview and the preview.
    EnlargerGrid tintLevel;
    EnlargerGrid tintRed;
    EnlargerGrid tintGreen;
    EnlargerGrid tintBlue;

    std::string placeName;

    std::int16_t selectionArmed = 0;
    std::int16_t boxLeft = 0;
    std::int16_t boxTop = 0;

    std::int16_t intervalValue = 0;
    std::int16_t whiteThreshold = 0;
    std::string whiteThresholdText;

    EnlargerGrid enlargedGrid;
    WindowBlock windowBlock;
    std::int16_t baseRow = 0;
    std::int16_t baseColumn = 0;
    float rowFraction = 0;
    float columnFraction = 0;
};

}  // namespace enlarger
