#include "convert/SheetConversion.h"

#include <functional>
#include <string>
#include <vector>

#include "convert/ConvertError.h"
#include "convert/SheetFile.h"

namespace convert {

namespace {

// A sheet's cell is 1/200 of its 7'30" × 5'.
constexpr double kCellWidthSeconds = 450.0 / kSheetCells;
constexpr double kCellHeightSeconds = 300.0 / kSheetCells;

// The point at a position of the sheet measured in its cells: cell (row r, column c), both from
// 1, has its centre at (r, c).
GeoPoint pointAt(const Mesh& sheet, double row, double column) {
    return {sheet.northSeconds() - (row - 0.5) * kCellHeightSeconds,
            sheet.westSeconds() + (column - 0.5) * kCellWidthSeconds};
}

// The files on one line, the first few of many.
std::string filesNamed(const std::vector<std::string>& files) {
    constexpr std::size_t kNamed = 4;
    std::string named;
    for (std::size_t i = 0; i < files.size() && i < kNamed; ++i) {
        named += (i > 0 ? ", " : "") + files[i];
    }
    if (files.size() > kNamed) {
        named += " and " + std::to_string(files.size() - kNamed) + " other files";
    }
    return named + "\n";
}

ConvertedSheet makeSheet(const TileSet& tiles, const Mesh& sheet, const std::string& placeName,
                         FieldRounding rounding,
                         const std::function<GeoPoint(int row, int column)>& pointOfCell) {
    ConvertedSheet made{sheet, tiles.sourcesOf(sheet), 0, {}};
    SheetCells cells(static_cast<std::size_t>(kSheetCells) * kSheetCells);
    for (int row = 1; row <= kSheetCells; ++row) {
        for (int column = 1; column <= kSheetCells; ++column) {
            auto& cell = cells[static_cast<std::size_t>((row - 1) * kSheetCells + column - 1)];
            cell = tiles.elevationAt(made.sources.datum, pointOfCell(row, column));
            made.cellsWithoutData += cell ? 0 : 1;
        }
    }
    try {
        made.bytes = sheetFileBytes(sheet, placeName, made.sources.year, cells, rounding);
    } catch (const ConvertError& failure) {
        // An elevation that does not fit comes from the files: the message names them first.
        throw ConvertError(filesNamed(made.sources.files) + failure.what());
    }
    return made;
}

}  // namespace

ConvertedSheet fiftyMetreSheet(const TileSet& tiles, const Mesh& sheet,
                               const std::string& placeName) {
    return makeSheet(tiles, sheet, placeName, FieldRounding::Tenths,
                     [&](int row, int column) { return pointAt(sheet, row, column); });
}

ConvertedSheet tenMetreSheet(const TileSet& tiles, const Mesh& sheet,
                             enlargement::WindowCorner window, const std::string& placeName) {
    return makeSheet(tiles, sheet, placeName, FieldRounding::WholeMetres, [&](int i, int j) {
        return pointAt(sheet, window.row + i / 5.0, window.column + j / 5.0);
    });
}

}  // namespace convert
