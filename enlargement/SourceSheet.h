#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "enlargement/EnlargerGrid.h"
#include "sheet/SheetRecords.h"

namespace enlargement {

// Whole metres from a cell's five-character field, its tenths rounded half to even: 00125 is
// 12 m, 00135 is 14 m, and "-9999" is -1000 m. Throws sheet::NumberOverflow when the value does
// not fit 16 bits.
std::int16_t sourceCellMetres(std::u32string_view field);

// A sheet as the enlarger reads it, decoded in full before it replaces the one in use.
struct SourceSheet {
    sheet::SheetRecords records;
    std::string placeName;
    EnlargerGrid grid;
    std::string maxHeightText;
    std::string minHeightText;
};

// Decodes the place name, the grid and the extremes; a sheet::SheetError names the file, the
// line and the field that cannot be read.
std::unique_ptr<SourceSheet> decodeSourceSheet(sheet::SheetRecords records,
                                               const std::string& fileName);

// The sheet file read by the sheet reader and decoded; a sheet::SheetError says what cannot be
// read, as decodeSourceSheet does.
std::unique_ptr<SourceSheet> readSourceSheet(const std::filesystem::path& path);

}  // namespace enlargement
