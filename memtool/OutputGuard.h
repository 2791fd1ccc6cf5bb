#pragma once

#include <filesystem>
#include <vector>

namespace memtool {

// Throws UsageError, naming both, when writing `output` would replace one of `inputs`: the same
// file by any name (another spelling, a symbolic link, a hard link) or, for a folder among the
// inputs, a file anywhere in it. Called before anything is read or written.
void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& inputs);

}  // namespace memtool
