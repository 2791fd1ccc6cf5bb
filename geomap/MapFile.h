#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "geomap/MapDocument.h"

namespace geomap {

// A map file that cannot be used, or a map that cannot be laid on its sheet. The message is for
// the user: it names the file, the entry (such as "contacts[1] (base of Middle)") and the field.
struct MapFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The most a map file may hold: far more than any map of a sheet needs, and little enough to
// read whole.
inline constexpr std::size_t kLargestMapFile = 1 << 20;
inline constexpr std::size_t kMostUnits = 60;
inline constexpr std::size_t kMostFaults = 12;

// Reads and checks a map file: a regular file of at most kLargestMapFile bytes, JSON (UTF-8) of
// the form docs/geomap.md describes. Every unit but the lowest has exactly one base; names are
// unique; every field is known and of its type and range. Throws MapFileError.
MapDocument readMapFile(const std::filesystem::path& file);
// The same for the file's text; `name` is what the messages call the file.
MapDocument parseMapText(std::string_view text, const std::string& name);

// The map as its file holds it, fields in a fixed order, two blanks an indent, a line end last.
std::string mapFileText(const MapDocument& map);
// Writes the file whole or not at all (sheet/AtomicFile); throws std::runtime_error naming it.
void writeMapFile(const std::filesystem::path& file, const MapDocument& map);

// The sheet of a map file: its path taken from the file's folder.
std::filesystem::path sheetOf(const std::filesystem::path& mapFile, const MapDocument& map);

// "#e0c070" for the colour, and back; nothing for another text.
std::string colourText(ui::Rgb colour);
std::optional<ui::Rgb> parseColour(std::string_view text);

}  // namespace geomap
