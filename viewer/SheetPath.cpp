/*
 * Finds the sheet next to a given one and converts between sheet paths and codes. parseSheetPath
 * takes a path apart into a folder and a numeric code, neighbourCode steps that code to an
 * adjoining sheet, and sheetCodeText and sheetPath turn the result back into a path. Nothing here
 * looks at the disk, so a path it returns need not exist.
 */
#include "viewer/SheetPath.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace viewer {

namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where the last part of a path begins; sheets copied from other systems may use "\".
std::size_t afterLastSeparator(std::string_view path) {
    std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::int32_t neighbourCode(std::int32_t code, Direction direction) {
    // North of 533975 is first 533985, whose row 8 does not exist, so it becomes 533905 + 10000 =
    // 543905. East of 533947 goes through 533948 to 534040. South and west test before
    // subtracting, since a borrow would spoil the digits to the left: west of 533940 is 533847.
    switch (direction) {
        case Direction::north:
            code += 10;
            return code % 100 >= 80 ? code - 80 + 10000 : code;
        case Direction::east:
            code += 1;
            return code % 10 >= 8 ? code - 8 + 100 : code;
        case Direction::south:
            return code % 100 < 10 ? code + 70 - 10000 : code - 10;
        case Direction::west:
            return code % 10 == 0 ? code + 7 - 100 : code - 1;
    }
    return code;
}

std::optional<SheetLocation> parseSheetPath(std::string_view path) {
    // Read from the end: the file name, the square's folder above it, and the rest.
    std::size_t fileStart = afterLastSeparator(path);
    std::string_view file = path.substr(fileStart);
    // Six digits and ".mem", in lower case, make the ten characters. A bare file name is refused
    // because it has no square's folder.
    if (fileStart == 0 || file.size() != 10 || !file.ends_with(".mem") ||
        !allDigits(file.substr(0, 6))) {
        return std::nullopt;
    }
    std::string_view above = path.substr(0, fileStart - 1);
    std::size_t squareStart = afterLastSeparator(above);
    std::string_view square = above.substr(squareStart);
    if (square.size() != 4 || !allDigits(square)) {
        return std::nullopt;
    }
    SheetLocation location;
    location.folder = squareStart == 0 ? "." : std::string(above.substr(0, squareStart - 1));
    location.code = std::stoi(std::string(file.substr(0, 6)));
    return location;
}

std::string sheetCodeText(std::int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", static_cast<int>(code));
    return text;
}

std::string sheetPath(std::string_view folder, std::string_view codeText) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::string path(folder);
    path += separator;
    // The text must keep its leading zeros, as sheetCodeText writes them: "036225" belongs in
    // folder 0362, while "36225" would give 3622.
    path += codeText.substr(0, 4);
    path += separator;
    path += codeText;
    path += ".mem";
    return path;
}

}  // namespace viewer
