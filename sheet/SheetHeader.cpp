/*
 * Cuts the fixed columns of a sheet's header record into a place name, a code, four corners and
 * two cell spacings. Corners are converted from degrees, minutes and seconds to whole seconds
 * first, since the spacings are worked out from their differences.
 */
#include "sheet/SheetHeader.h"

#include <limits>

#include "sheet/Cp932.h"
#include "sheet/NumberRules.h"
#include "wording/Translation.h"

namespace sheet {

namespace {

std::int32_t corner(const std::u32string& record, std::size_t first, std::size_t count) {
    // A field of 352030 is 35 degrees 20 minutes 30 seconds and becomes 127230.
    double spelled = parseLeadingNumber(charactersAt(record, first, count));
    return dmsToSeconds(roundHalfEven<std::int32_t>(spelled));
}

float spacing(std::int32_t from, std::int32_t to) {
    // Widened first, as the difference of two 32-bit values can overflow 32 bits.
    std::int64_t extent = static_cast<std::int64_t>(to) - from;
    if (extent < std::numeric_limits<std::int32_t>::min() ||
        extent > std::numeric_limits<std::int32_t>::max()) {
        throw NumberOverflow(wording::translate("sheet", "見出し行の座標の差が範囲を超えています"));
    }
    // An extent of 450 seconds over 200 cells gives 2.25 a cell.
    return static_cast<float>(static_cast<double>(extent) / 200.0);
}

}  // namespace

std::string placeNameOf(const std::u32string& headerRecord) {
    std::u32string_view name = charactersAt(headerRecord, 59, 10);
    while (!name.empty() && name.back() == U' ') {
        name.remove_suffix(1);
    }
    return toUtf8(name);
}

SheetHeader decodeHeader(const std::u32string& headerRecord) {
    SheetHeader header;
    header.placeName = placeNameOf(headerRecord);
    header.westLongitude = corner(headerRecord, 37, 7);
    header.eastLongitude = corner(headerRecord, 51, 7);
    header.cellSpacingLon = spacing(header.westLongitude, header.eastLongitude);
    header.southLatitude = corner(headerRecord, 31, 6);
    header.northLatitude = corner(headerRecord, 45, 6);
    header.cellSpacingLat = spacing(header.southLatitude, header.northLatitude);
    return header;
}

std::string sheetCodeOf(const std::u32string& headerRecord) {
    return toUtf8(charactersAt(headerRecord, 1, 6));
}

}  // namespace sheet
