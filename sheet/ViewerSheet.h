#pragma once

#include <array>
#include <memory>
#include <string>

#include "ElevationGrid.h"
#include "SheetHeader.h"
#include "SheetRecords.h"

namespace sheet {

// The characters a cell was read from: the first four of its five-character field. Every CP932
// character lies in the Basic Multilingual Plane, so 16 bits hold any of them.
struct CellText {
    std::array<char16_t, 4> characters{};
    std::uint8_t length = 0;
    bool operator==(const CellText&) const = default;
};

using CellTexts = CellGrid<CellText, ElevationGrid::kStorage>;

// Whole metres from a cell's first four characters: the tenths are cut off, and every negative
// value, "-9999" among them, marks a cell without data.
std::int16_t viewerCellMetres(std::u32string_view firstFourCharacters);

// A sheet as the viewers read it, decoded in full before it replaces the one in use.
struct ViewerSheet {
    SheetRecords records;
    SheetHeader header;
    ElevationGrid elevation;
    // Held apart: at 1.2 MB it is handed over, never copied, when the sheet is adopted.
    std::unique_ptr<CellTexts> cellTexts = std::make_unique<CellTexts>();
    std::string maxHeightText;
    std::string minHeightText;
};

// Decodes header, grid and extremes; a SheetError names the file, the line and the field that
// cannot be read.
std::unique_ptr<ViewerSheet> decodeViewerSheet(SheetRecords records, const std::string& fileName);

}  // namespace sheet
