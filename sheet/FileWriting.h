#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What the writers of files have in common: how they fail and how they write.
namespace sheet {

// Throws the writers' failure: the file on a line of its own, then the system's reason.
[[noreturn]] void failToWrite(const std::filesystem::path& target, int error);
// The same with a reason of our own words, already translated.
[[noreturn]] void failToWrite(const std::filesystem::path& target, const std::string& reason);

// The error of writing all the bytes, or 0.
int writeAll(int fd, std::string_view bytes);

}  // namespace sheet
