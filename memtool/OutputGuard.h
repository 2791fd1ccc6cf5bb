#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace memtool {

// The files one output of a command puts on disk: the output itself and what its writer writes
// beside it (a picture's world file and coordinate system, a sheet's datum sidecar). Each is
// guarded as the output is.
struct OutputFiles {
    std::filesystem::path main;
    std::vector<std::filesystem::path> beside;
};

// What memtool reads of the sheets it is given: each sheet and, where there is one, the datum
// sidecar beside it, which belongs to the sheet as much as its header does.
std::vector<std::filesystem::path> sheetFiles(const std::vector<std::filesystem::path>& sheets);

// Throws UsageError, naming both, when writing `output` would replace one of `inputs`: the same
// file by any name (another spelling, a symbolic link, a hard link) or, for a folder among the
// inputs, a file anywhere in it. Called before anything is read or written.
void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& inputs);
// The same for the output and every file written beside it.
void refuseOutputOverInput(const OutputFiles& output,
                           const std::vector<std::filesystem::path>& inputs);

// Throws UsageError when two of one command's outputs are one file, so that one would replace
// the other (a solid named as one of the cut files written with it).
void refuseOutputsOverEachOther(const std::vector<std::filesystem::path>& outputs);

// The same for the many outputs of a batch: the inputs' files are looked at once, when the first
// output that exists is checked, rather than once an output.
class InputGuard {
  public:
    explicit InputGuard(std::vector<std::filesystem::path> inputs) : inputs_(std::move(inputs)) {}
    void refuse(const std::filesystem::path& output) const;
    void refuse(const OutputFiles& output) const;

  private:
    using Identity = std::pair<dev_t, ino_t>;
    std::vector<std::filesystem::path> inputs_;
    // Each identity with the first input found to have it.
    mutable std::optional<std::map<Identity, std::filesystem::path>> files_;
};

}  // namespace memtool
