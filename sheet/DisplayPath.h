#pragma once

#include <filesystem>
#include <string>

namespace sheet {

// A path as a message shows it. A file's name may hold any byte but "/" and NUL, and a name that
// came from a settings file may hold even those: control characters (which end a message early,
// clear a terminal or move its cursor), characters that turn the text's direction, and bytes that
// are no UTF-8 are shown as escapes ("\x1b", "\u202e"), so that the name is seen as it is and the
// message stays whole and on its lines.
std::string displayPath(const std::filesystem::path& path);

}  // namespace sheet
