#pragma once

#include <filesystem>
#include <string_view>

namespace sheet {

// Writes the bytes to a temporary file in the target's folder and moves it over the target only
// once it is complete, so a full disk or a crash leaves either the old file or the new one, never
// a half-written one. Throws std::runtime_error naming the file and the system's reason.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace sheet
