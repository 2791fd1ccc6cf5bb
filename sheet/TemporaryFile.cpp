#include "sheet/TemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "sheet/AtomicFile.h"
#include "sheet/FileWriting.h"

namespace sheet {

namespace {

// Temporary files are hidden names beside the target, ".<name>.XXXXXX", so that a folder listing
// does not show them; mkstemp puts letters and digits in place of the six X.
constexpr std::string_view kUniqueTail = "XXXXXX";

// A new temporary file is removed by a sweep only in the moment between its creation and its
// lock, and then made again; this many times in a row would take a sweep in a loop.
constexpr int kMostAttempts = 100;

std::string temporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".";
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the open file is still the one the path names.
bool stillNamed(int fd, const std::string& path) {
    struct stat held {
    }, named{};
    return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && sameFile(held, named);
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
// names a file of their own, and only those no live writer holds locked. Where the file system
// cannot lock, nothing is removed.
void removeIfLeftover(const std::filesystem::path& candidate) {
    int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct stat held {};
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        stillNamed(fd, candidate.string())) {
        unlink(candidate.c_str());
    }
    ::close(fd);
}

}  // namespace

// A folder a sweep lists when it begins: the folder opened, every name it held then (and those
// this program has made since), and the hidden ones among them that may be leftovers. It lives
// while the sweep or a write through it does.
struct SweptFolder {
    explicit SweptFolder(const FolderSweep* sweep) : sweep(sweep) {}
    ~SweptFolder() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    SweptFolder(const SweptFolder&) = delete;
    SweptFolder& operator=(const SweptFolder&) = delete;

    const FolderSweep* sweep;
    std::string path;  // as named, lexically normal, without a separator at the end
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    std::unordered_set<std::string> names;
    std::vector<std::string> hiddenNames;
};

namespace {

std::mutex sweepsMutex;
std::list<std::shared_ptr<SweptFolder>> sweeps;

// A folder's name as the sweeps keep it, so that "maps/" and "maps" are one folder.
std::string folderKey(const std::filesystem::path& folder) {
    std::string key = folder.lexically_normal().string();
    while (key.size() > 1 && key.ends_with('/')) {
        key.pop_back();
    }
    return key;
}

// The sweep of the folder named so, if there is one; the caller holds sweepsMutex.
std::shared_ptr<SweptFolder> sweepNamed(const std::string& key) {
    for (const auto& swept : sweeps) {
        if (swept->path == key) {
            return swept;
        }
    }
    return nullptr;
}

// The sweep of `folder`, by its name or else by its identity, as the same folder may be named
// in other ways.
std::shared_ptr<SweptFolder> sweepOf(const std::filesystem::path& folder) {
    const std::string key = folderKey(folder);
    {
        std::lock_guard lock(sweepsMutex);
        if (sweeps.empty()) {
            return nullptr;
        }
        if (auto swept = sweepNamed(key)) {
            return swept;
        }
    }
    struct stat identity {};
    if (stat(folder.c_str(), &identity) != 0) {
        return nullptr;
    }
    std::lock_guard lock(sweepsMutex);
    for (const auto& swept : sweeps) {
        if (swept->device == identity.st_dev && swept->inode == identity.st_ino) {
            return swept;
        }
    }
    return nullptr;
}

// The leftovers of `prefix` in a folder a sweep has listed, taken from its listing.
std::vector<std::string> sweptLeftovers(SweptFolder& swept, const std::string& prefix) {
    std::lock_guard lock(sweepsMutex);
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

}  // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& target) {
    const std::string pattern =
        (folderOf(target) / (temporaryPrefix(target) + std::string(kUniqueTail))).string();
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        path_ = pattern;
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0) {
            const int error = errno;
            path_.clear();
            failToWrite(target, error);
        }
        // A sweep may take the new file for a leftover until it is locked: then it is gone, or
        // no longer the one of that name, and another is made.
        lockFd_ = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lockFd_ >= 0) {
            int locked = 0;
            do {
                locked = flock(lockFd_, LOCK_EX);
            } while (locked != 0 && errno == EINTR);
            // Unlocked where the file system has no locks: then no sweep removes it either.
            if (locked != 0 || stillNamed(lockFd_, path_)) {
                return;
            }
            ::close(lockFd_);
        }
        ::close(fd_);
    }
    lockFd_ = fd_ = -1;
    path_.clear();
    failToWrite(target, EAGAIN);
}

TemporaryFile::~TemporaryFile() {
    if (!path_.empty()) {
        unlink(path_.c_str());
    }
    for (int fd : {fd_, lockFd_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

int TemporaryFile::close() {
    int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
}

int TemporaryFile::moveTo(const std::filesystem::path& target) {
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        return errno;
    }
    path_.clear();
    return 0;
}

void removeLeftoverTemporaries(const std::filesystem::path& target) {
    const std::string prefix = temporaryPrefix(target);
    const std::filesystem::path folder = folderOf(target);
    if (const auto swept = sweepOf(folder)) {
        for (const std::string& name : sweptLeftovers(*swept, prefix)) {
            removeIfLeftover(folder / name);
        }
        return;
    }
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder, ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        if (isTemporaryOf(entry->path().filename().string(), prefix)) {
            removeIfLeftover(entry->path());
        }
    }
}

std::optional<NewNameInSweptFolder> newNameInSweptFolder(const std::filesystem::path& target) {
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    const std::string key = folderKey(folderOf(target));
    std::lock_guard lock(sweepsMutex);
    const auto swept = sweepNamed(key);
    if (!swept || swept->fd < 0 || swept->names.contains(name)) {
        return std::nullopt;
    }
    return NewNameInSweptFolder{swept, swept->fd, name};
}

void noteNameMade(const NewNameInSweptFolder& made) {
    std::lock_guard lock(sweepsMutex);
    made.holder->names.insert(made.name);
}

FolderSweep::FolderSweep(const std::filesystem::path& folder) {
    auto swept = std::make_shared<SweptFolder>(this);
    swept->path = folderKey(folder);
    swept->fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat identity {};
    if (swept->fd < 0 || fstat(swept->fd, &identity) != 0) {
        return;  // a folder that cannot be looked at is swept write by write, as ever
    }
    swept->device = identity.st_dev;
    swept->inode = identity.st_ino;
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder, ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        std::string name = entry->path().filename().string();
        if (name.starts_with('.')) {
            swept->hiddenNames.push_back(name);
        }
        swept->names.insert(std::move(name));
    }
    if (ec) {
        // Without the whole listing a name not seen may yet be there: every write looks.
        ::close(swept->fd);
        swept->fd = -1;
    }
    std::lock_guard lock(sweepsMutex);
    sweeps.push_back(std::move(swept));
}

FolderSweep::~FolderSweep() {
    std::lock_guard lock(sweepsMutex);
    sweeps.remove_if([this](const auto& swept) { return swept->sweep == this; });
}

}  // namespace sheet
