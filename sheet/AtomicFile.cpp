#include "sheet/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "wording/Translation.h"

namespace sheet {

namespace {

[[noreturn]] void fail(const std::filesystem::path& target, int error) {
    throw std::runtime_error(
        target.string() + "\n" +
        wording::fill(wording::translate("sheet", "書き込めませんでした（%1）"),
                      {std::strerror(error)}));
}

// Temporary files are hidden names beside the target, ".<name>.XXXXXX", so that a folder listing
// does not show them; mkstemp puts letters and digits in place of the six X.
constexpr std::string_view kUniqueTail = "XXXXXX";

std::string temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

// The temporary file from its creation until it has taken the target's place: on every other way
// out it is closed and removed.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::filesystem::path& target)
        : path_((folderOf(target) / (temporaryPrefix(target) + std::string(kUniqueTail))).string()),
          fd_(mkstemp(path_.data())) {
        if (fd_ < 0) {
            fail(target, errno);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!path_.empty()) {
            unlink(path_.c_str());
        }
    }

    int fd() const { return fd_; }
    // The error of closing, or 0.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    // The error of the rename, or 0; once it has succeeded the file is the target's.
    int moveTo(const std::filesystem::path& target) {
        if (std::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        return 0;
    }

  private:
    std::string path_;
    int fd_;
};

// The error of writing all the bytes, or 0.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write of nothing would repeat for ever; the system gives no reason for it.
            return written < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// The permissions a new file of the user gets: mkstemp makes its file private to its owner. The
// mask can only be read by setting it, so it is read once: two threads reading it at the same
// time could leave the process without one.
mode_t newFileMode() {
    static const mode_t mask = [] {
        mode_t current = umask(0);
        umask(current);
        return current;
    }();
    return 0666 & ~mask;
}

bool isTemporaryOf(const std::string& name, const std::string& prefix) {
    auto uniqueCharacter = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    return name.size() == prefix.size() + kUniqueTail.size() && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       uniqueCharacter);
}

// A run killed in the middle of a write (kill -9, a power cut) leaves its temporary file, which
// nothing else would ever remove. Once the target has been written, those of its pattern go:
// hidden regular files named exactly as mkstemp names this target's temporaries, which no one
// names a file of their own. Only another write of the same target running at that moment could
// be hurt: its rename fails and it says so, and of two writes of one file at once one version is
// lost anyway.
// The hidden names of a folder that a sweep lists when it begins, by the folder's identity.
struct SweptFolder {
    const FolderSweep* sweep;
    dev_t device;
    ino_t inode;
    std::vector<std::string> hiddenNames;
};

std::mutex sweepsMutex;
std::list<SweptFolder> sweeps;

// The leftovers of `prefix` in a folder a sweep has listed, taken from its listing; nothing when
// no sweep lists the folder.
std::optional<std::vector<std::string>> sweptLeftovers(const std::filesystem::path& folder,
                                                       const std::string& prefix) {
    std::lock_guard lock(sweepsMutex);
    if (sweeps.empty()) {
        return std::nullopt;
    }
    struct stat identity {};
    if (stat(folder.c_str(), &identity) != 0) {
        return std::nullopt;
    }
    for (SweptFolder& swept : sweeps) {
        if (swept.device == identity.st_dev && swept.inode == identity.st_ino) {
            std::vector<std::string> leftovers;
            std::erase_if(swept.hiddenNames, [&](const std::string& name) {
                const bool match = isTemporaryOf(name, prefix);
                if (match) {
                    leftovers.push_back(name);
                }
                return match;
            });
            return leftovers;
        }
    }
    return std::nullopt;
}

void removeLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = temporaryPrefix(target);
    const std::filesystem::path folder = folderOf(target);
    auto removeIfRegular = [](const std::filesystem::path& path) {
        std::error_code typeError;
        if (std::filesystem::symlink_status(path, typeError).type() ==
            std::filesystem::file_type::regular) {
            std::filesystem::remove(path, typeError);
        }
    };
    if (auto swept = sweptLeftovers(folder, prefix)) {
        for (const std::string& name : *swept) {
            removeIfRegular(folder / name);
        }
        return;
    }
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder, ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        std::error_code typeError;
        if (isTemporaryOf(entry->path().filename().string(), prefix) &&
            entry->symlink_status(typeError).type() == std::filesystem::file_type::regular) {
            std::filesystem::remove(entry->path(), typeError);
        }
    }
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability) {
    struct stat existing {};
    const bool replacing = stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    // The rename needs only the folder's permission; a file the user cannot write is one they
    // have said to keep.
    if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        fail(target, errno);
    }

    TemporaryFile temporary(target);
    mode_t mode = newFileMode();
    if (replacing) {
        mode = existing.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
        // Only a member of the group may give it the group; anyone else's file takes their own,
        // as a new file of theirs would, which is no reason to refuse the write. Before the mode,
        // since a change of group may clear mode bits.
        std::ignore = fchown(temporary.fd(), static_cast<uid_t>(-1), existing.st_gid);
    }
    if (fchmod(temporary.fd(), mode) != 0) {
        fail(target, errno);
    }
    if (int error = writeAll(temporary.fd(), bytes)) {
        fail(target, error);
    }
    if (durability == Durability::flushed && fsync(temporary.fd()) != 0) {
        fail(target, errno);
    }
    if (int error = temporary.close()) {
        fail(target, error);
    }
    if (int error = temporary.moveTo(target)) {
        fail(target, error);
    }
    removeLeftoverTemporaries(target);
}

FolderSweep::FolderSweep(const std::filesystem::path& folder) {
    struct stat identity {};
    if (stat(folder.c_str(), &identity) != 0) {
        return;  // a folder that cannot be looked at is swept write by write, as ever
    }
    SweptFolder swept{this, identity.st_dev, identity.st_ino, {}};
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder, ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        std::string name = entry->path().filename().string();
        if (name.starts_with('.')) {
            swept.hiddenNames.push_back(std::move(name));
        }
    }
    std::lock_guard lock(sweepsMutex);
    sweeps.push_back(std::move(swept));
}

FolderSweep::~FolderSweep() {
    std::lock_guard lock(sweepsMutex);
    sweeps.remove_if([this](const SweptFolder& swept) { return swept.sweep == this; });
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace sheet
