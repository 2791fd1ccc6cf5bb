#pragma once

#include <filesystem>
#include <string_view>

namespace sheet {

// Whether the new file must reach the disk before it replaces the old one. Sheets are flushed:
// they may be the only copy of a user's work. Pictures are not: they can be made again, and a
// flush costs more than the whole picture.
enum class Durability { flushed, unflushed };

// Writes the bytes to a temporary file in the target's folder and moves it over the target only
// once it is complete, so a full disk or a crash leaves either the old file or the new one, never
// a half-written one. Throws std::runtime_error naming the file and the system's reason.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability = Durability::flushed);

}  // namespace sheet
