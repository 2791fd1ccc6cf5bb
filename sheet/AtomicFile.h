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
// a half-written one. A file that is replaced keeps its permissions (and its group where the user
// may give it), and a file the user may not write is refused rather than replaced through the
// folder's permission. Throws std::runtime_error naming the file and the system's reason.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability = Durability::flushed);

// For a batch that writes many files into one folder. Every write clears the leftovers of its
// target's earlier, interrupted writes, which takes a listing of the folder: while a sweep of
// the folder lives, the folder is listed once, when the sweep begins, and each write takes its
// target's leftovers from that listing. A leftover that appears while the batch runs goes at the
// next write of its target outside a batch.
class FolderSweep {
  public:
    explicit FolderSweep(const std::filesystem::path& folder);
    ~FolderSweep();
    FolderSweep(const FolderSweep&) = delete;
    FolderSweep& operator=(const FolderSweep&) = delete;
};

// A file-size limit (ulimit -f) ends a process that writes past it with SIGXFSZ, in the middle of
// its write: the user is told nothing and the temporary file stays behind. With the signal
// ignored the write fails with EFBIG instead, and the writer says so and cleans up. Every program
// calls this first.
void ignoreFileSizeSignal();

}  // namespace sheet
