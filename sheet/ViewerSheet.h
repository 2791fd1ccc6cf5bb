#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/ElevationGrid.h"
#include "sheet/SheetHeader.h"
#include "sheet/SheetRecords.h"

namespace sheet {

// The characters a cell was read from: the first four of its five-character field, fewer or none
// where the record ends before them. Read from the records when asked, never stored apart.
inline std::u32string_view cellText(const std::u32string& rowRecord, int column) {
    return charactersAt(rowRecord, 10 + 5 * static_cast<std::size_t>(column - 1), 4);
}
inline std::u32string_view cellText(const SheetRecords& records, int column, int row) {
    return cellText(records[row], column);
}

// Whole metres from a cell's first four characters: the tenths are cut off, and every negative
// value, "-9999" among them, marks a cell without data.
std::int16_t viewerCellMetres(std::u32string_view firstFourCharacters);

// A sheet as the viewers read it, decoded in full before it replaces the one in use. Of its
// records only the header is kept: the rows' text is read into the cells and nothing else reads it.
struct ViewerSheet {
    std::u32string headerRecord;
    std::vector<int> shortRecords;  // as SheetRecords::shortRecords
    SheetHeader header;
    ElevationGrid elevation;
    std::string maxHeightText;
    std::string minHeightText;
    // Every field with data ends in 0, a whole number of metres, and at least one lies above 0 m:
    // as nobex writes its enlarged sheets, where the agency's sheets and the converter's 50 m
    // sheets give tenths. Such a sheet's header may well be its source's.
    bool inWholeMetres = false;
};

// Decodes header, grid and extremes; a SheetError names the file, the line and the field that
// cannot be read.
std::unique_ptr<ViewerSheet> decodeViewerSheet(SheetRecords records, const std::string& fileName);

// Reads and decodes a sheet file as readSheetRecords and decodeViewerSheet do, failures
// included, each row's cells decoded as soon as the row is read.
std::unique_ptr<ViewerSheet> readViewerSheet(const std::filesystem::path& path);

}  // namespace sheet
