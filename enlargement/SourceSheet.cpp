/*
 * Turns a sheet's records into whole-metre cells, a place name and the texts of the greatest and
 * least heights. Reading from a path ends in the same decoder, which walks the 200 rows field by
 * field and feeds each value to both the grid and the extremes. A field out of range abandons the
 * whole result, so a caller gets a complete sheet or an exception.
 */
#include "enlargement/SourceSheet.h"

#include "sheet/Cp932.h"
#include "sheet/Extremes.h"
#include "sheet/NumberRules.h"
#include "sheet/SheetHeader.h"
#include "wording/Translation.h"

namespace enlargement {

std::int16_t sourceCellMetres(std::u32string_view field) {
    // Rounded twice: 00375 gives 375 tenths, then 37.5, then 38.
    auto tenths = sheet::roundHalfEven<std::int32_t>(sheet::parseLeadingNumber(field));
    return sheet::roundHalfEven<std::int16_t>(tenths / 10.0);
}

std::unique_ptr<SourceSheet> decodeSourceSheet(sheet::SheetRecords records,
                                               const std::string& fileName) {
    auto decoded = std::make_unique<SourceSheet>();
    decoded->records = std::move(records);
    // Taken from the decoded sheet, since the parameter has been moved from.
    decoded->placeName = sheet::placeNameOf(decoded->records[0]);
    sheet::ExtremesFinder extremes;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            // Nine characters precede the fields: column 1 starts at character 10, column 200 at
            // 1005.
            std::u32string_view field =
                sheet::charactersAt(decoded->records[row], 10 + 5 * (column - 1), 5);
            std::int16_t metres;
            try {
                metres = sourceCellMetres(field);
            } catch (const sheet::NumberOverflow&) {
                throw sheet::SheetError(wording::fill(
                    wording::translate("enlarger",
                                       "%1\n%2行目の%3番目の値「%4」が範囲を超えています"),
                    {fileName, std::to_string(row + 1), std::to_string(column),
                     sheet::toUtf8(field)}));
            }
            decoded->grid.set(row, column, metres);
            extremes.add(metres);
        }
    }
    decoded->maxHeightText = extremes.maxHeightText();
    decoded->minHeightText = extremes.minHeightText();
    return decoded;
}

std::unique_ptr<SourceSheet> readSourceSheet(const std::filesystem::path& path) {
    return decodeSourceSheet(sheet::readSheetRecords(path), sheet::displayPath(path));
}

}  // namespace enlargement
