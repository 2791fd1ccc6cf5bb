#pragma once

#include <cstdint>
#include <string>

#include "sheet/SheetRecords.h"

namespace sheet {

struct SheetHeader {
    std::string placeName;     // UTF-8, at most 10 characters
    float cellSpacingLon = 0;  // seconds of arc per cell, west to east
    float cellSpacingLat = 0;  // seconds of arc per cell, south to north
    std::int32_t westLongitude = 0;
    std::int32_t southLatitude = 0;
    std::int32_t eastLongitude = 0;
    std::int32_t northLatitude = 0;
};

// Positions 59 to 68 of the header record, trailing ASCII blanks removed (full-width blanks are
// part of a name).
std::string placeNameOf(const std::u32string& headerRecord);

// Positions 1 to 6 of the header record, the sheet's code, in UTF-8 as they stand (a sheet that
// loads has digits there; one that merely reads may not).
std::string sheetCodeOf(const std::u32string& headerRecord);

// The corners and spacings of record 0; the place name is filled too. Throws NumberOverflow
// when a corner or an extent does not fit 32 bits.
SheetHeader decodeHeader(const std::u32string& headerRecord);

}  // namespace sheet
