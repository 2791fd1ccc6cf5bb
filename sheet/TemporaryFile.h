#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The temporary files of the writer of files, and the leftovers of writes that were killed.
namespace sheet {

// The temporary file from its creation until it has taken the target's place: on every other way
// out it is closed and removed. It is locked (flock) until it has taken the target's place or is
// removed, so that a sweep of leftovers tells it from the leftover of a killed write, whose lock
// the system has let go. The lock is held through a descriptor of its own: the written one is
// closed, and its errors heard, before the file is moved.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int fd() const { return fd_; }
    // The error of closing the written descriptor, or 0.
    int close();
    // The error of the rename, or 0; once it has succeeded the file is the target's.
    int moveTo(const std::filesystem::path& target);

  private:
    std::string path_;
    int fd_ = -1;
    int lockFd_ = -1;
};

// Removes the leftover temporaries of `target`'s earlier writes (see FolderSweep).
void removeLeftoverTemporaries(const std::filesystem::path& target);

struct SweptFolder;

// A target named in a folder a sweep lists, by a name that was not there when the sweep began
// and that this program has not made since: the folder's descriptor to make it through, kept
// open while this lives.
struct NewNameInSweptFolder {
    std::shared_ptr<SweptFolder> holder;
    int folder;
    std::string name;
};
// Nothing when no sweep lists the target's folder by that name, or the name was there.
std::optional<NewNameInSweptFolder> newNameInSweptFolder(const std::filesystem::path& target);
// The name has been made: from now on a write of it looks at what is there.
void noteNameMade(const NewNameInSweptFolder& made);

}  // namespace sheet
