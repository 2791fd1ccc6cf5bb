#pragma once

#include <filesystem>
#include <string_view>

namespace sheet {

// Whether the new file must reach the disk before it replaces the old one. Sheets are flushed:
// they may be the only copy of a user's work. Pictures are not: they can be made again, and a
// flush costs more than the whole picture.
enum class Durability { flushed, unflushed };

// Writes the bytes to `target`, by what the target is:
//
// - Nothing, or a regular file: the bytes go to a temporary file in the target's folder, which is
//   moved over the target only once it is complete, so a full disk or a crash leaves either the
//   old file or the new one, never a half-written one. A file that is replaced keeps its
//   permissions (and its group where the user may give it), and a file the user may not write is
//   refused rather than replaced through the folder's permission.
// - A symbolic link is followed: a link to a regular file has that file replaced and stays a
//   link; a link to nothing is refused.
// - A name of one of the program's own descriptors (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is
//   written through that descriptor, where the user's shell sent it, at its place in the stream.
// - A FIFO or a character device (a terminal, /dev/null) is someone's stream, not a file: the
//   bytes are written through it, and nothing is ever renamed over it. A FIFO that no program
//   reads yet is waited for, as a command in a shell waits, unless the program has chosen to
//   refuse it (see refusePipesWithoutReader).
// - A folder, a socket or a block device (a disk) is refused.
//
// Several writes of one target at once each complete, and the target ends as the last of them to
// finish wrote it: the others' versions are lost, whole, as they would be one after another.
// Throws std::runtime_error naming the file and the reason.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability = Durability::flushed);

// From now on a FIFO with no reader is refused at once, with a message, instead of waited for:
// for the windows, which would freeze until a reader came. Called at the start of the program.
void refusePipesWithoutReader();

// For a batch that writes many files into one folder. Every write clears the leftovers of its
// target's earlier, interrupted writes, which takes a listing of the folder: while a sweep of
// the folder lives, the folder is listed once, when the sweep begins, and each write takes its
// target's leftovers from that listing. A leftover that appears while the batch runs goes at the
// next write of its target outside a batch. A temporary file is locked while its writer lives,
// and only unlocked ones are leftovers.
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
