#pragma once

#include <cstdint>
#include <string>

#include "enlargement/EnlargerGrid.h"
#include "sheet/SheetRecords.h"

namespace enlarger {

// The enlarger window's whole state, in the order its parts were laid down: the sheet, the tint
// working arrays, the selection, the tint interval, the interpolation. Everything starts at zero.
struct EnlargerState {
    std::string PathName;  // UTF-8 path of the sheet to load; emptied once it is loaded
    sheet::SheetRecords sheetRecords;
    enlargement::EnlargerGrid sourceGrid;

    // Shared by the overview and the preview.
    enlargement::EnlargerGrid tintLevel;
    enlargement::EnlargerGrid tintRed;
    enlargement::EnlargerGrid tintGreen;
    enlargement::EnlargerGrid tintBlue;

    std::string placeName;

    std::int16_t selectionArmed = 0;
    std::int16_t boxLeft = 0;
    std::int16_t boxTop = 0;

    std::int16_t intervalValue = 0;
    std::int16_t whiteThreshold = 0;
    std::string whiteThresholdText;

    enlargement::EnlargerGrid enlargedGrid;
    enlargement::WindowBlock windowBlock;
    std::int16_t baseRow = 0;
    std::int16_t baseColumn = 0;
    float rowFraction = 0;
    float columnFraction = 0;
};

}  // namespace enlarger
