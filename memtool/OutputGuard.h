#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace memtool {

// Throws UsageError, naming both, when writing `output` would replace one of `inputs`: the same
// file by any name (another spelling, a symbolic link, a hard link) or, for a folder among the
// inputs, a file anywhere in it. Called before anything is read or written.
void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& inputs);

// The same for the many outputs of a batch: the inputs' files are looked at once, when the first
// output that exists is checked, rather than once an output.
class InputGuard {
  public:
    explicit InputGuard(std::vector<std::filesystem::path> inputs) : inputs_(std::move(inputs)) {}
    void refuse(const std::filesystem::path& output) const;

  private:
    using Identity = std::pair<dev_t, ino_t>;
    std::vector<std::filesystem::path> inputs_;
    // Each identity with the first input found to have it.
    mutable std::optional<std::map<Identity, std::filesystem::path>> files_;
};

}  // namespace memtool
