#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace viewer {

enum class Direction { north, east, south, west };

// The code of the sheet that adjoins the sheet `code` (0 to 999999) in the regional grid. The
// fifth digit is the row within the first-level square counted from the south, the sixth the
// column counted from the west, both 0 to 7; stepping past 7 or below 0 enters the next square.
std::int32_t neighbourCode(std::int32_t code, Direction direction);

// A sheet file laid out as <folder of sheets>/<four digits>/<six-digit code>.mem.
struct SheetLocation {
    std::string folder;  // "." for a path that starts at the square's folder
    std::int32_t code = 0;
};

// Reads the layout from a path with "/" or "\" as separators; nothing when the path does not
// follow it.
std::optional<SheetLocation> parseSheetPath(std::string_view path);

// The code as the six digits of a file name.
std::string sheetCodeText(std::int32_t code);

// Path of a sheet in the folder of sheets, with this system's separator; the square's folder is
// the first four digits of the code.
std::string sheetPath(std::string_view folder, std::string_view codeText);

}  // namespace viewer
