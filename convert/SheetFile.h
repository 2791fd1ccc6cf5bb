#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/Mesh.h"

namespace convert {

inline constexpr int kSheetCells = 200;  // each way

// Elevations of a sheet's cells in metres, row by row from the north and west to east within a
// row; nothing where a cell has no data.
using SheetCells = std::vector<std::optional<double>>;

// How an elevation becomes the five characters of its field.
enum class FieldRounding {
    Tenths,       // sheets of 50 m cells: tenths of a metre, "00123" for 12.3 m
    WholeMetres,  // enlarged sheets of 10 m cells: whole metres as tenths, "00120" for 12.3 m
};

// Throws ConvertError when the name cannot stand in a sheet: more than 10 characters (the
// readers take 10), a character without a CP932 form, or a comma, a double quote or a control
// character, which would end the header record for the readers.
void checkPlaceName(const std::string& name);

// A sheet file laid out as the agency's own: 201 records of 1009 bytes in CP932, each followed by
// CR LF. The header holds the code, a type field of zeros, the year three times (survey and
// editing years; 0000 when unknown), the grid size 200 × 200, the corners as 0DDMMSS / DDDMMSS and
// the place name (the sheet's code when empty); each row its code and number, then 200 fields.
//
// A field is "-9999" for a cell without data. An elevation below sea level keeps its sign,
// "-0032" for -3.2 m: the file states what the data says, tools that read all five characters
// get the true value, and the viewers, which take every negative number for a cell without data,
// show it as they show such cells of the agency's own sheets. Elevations from -999.8 to 9999.9 m
// fit; beyond them (-999.9 m would read as "-9999") the sheet is refused with a ConvertError
// naming the cell, as no such elevation occurs on land and a clamped value would be a wrong one.
std::string sheetFileBytes(const Mesh& sheet, const std::string& placeName, int year,
                           const SheetCells& cells, FieldRounding rounding);

// outDir/<first four digits of the code>/<code>.mem
std::filesystem::path sheetPath(const std::filesystem::path& outDir, const Mesh& sheet);

// Writes the file at sheetPath(), making its folder; the file appears complete or not at all.
// Throws ConvertError naming the file.
std::filesystem::path writeSheetFile(const std::filesystem::path& outDir, const Mesh& sheet,
                                     std::string_view bytes);

}  // namespace convert
