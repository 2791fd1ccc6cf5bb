#include "cutfiles/ModelFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "cutfiles/DxfFiles.h"
#include "cutfiles/SvgFiles.h"
#include "sheet/AtomicFile.h"
#include "wording/Translation.h"

namespace cutfiles {

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, int error) {
    throw std::runtime_error(path.string() + ": " + std::strerror(error));
}

// The staging folders of a sheet's models: hidden, ".<code>_model." and six letters or digits,
// as mkdtemp makes them.
std::string stagingPrefix(const std::string& code) {
    return "." + code + "_model.";
}

bool isStagingName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A cut file of the sheet's, a layer's or a board's: "<code>_" or "<code>_board_", two digits
// or more, ".svg" or ".dxf".
bool isLayerFileName(const std::string& name, const std::string& code) {
    if (!name.ends_with(".svg") && !name.ends_with(".dxf")) {
        return false;
    }
    for (const std::string& prefix : {code + "_board_", code + "_"}) {
        if (name.starts_with(prefix)) {
            const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
            return digits.size() >= 2 &&
                   std::all_of(digits.begin(), digits.end(),
                               [](unsigned char c) { return std::isdigit(c) != 0; });
        }
    }
    return false;
}

// Whether the file begins as a layer's cut file: read as a stream, only when it is a regular
// file, and no further than its first bytes.
bool isCutFile(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    std::string head(std::max(kLayerSvgHead, kLayerDxfHead), '\0');
    std::size_t got = 0;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        ssize_t n = 0;
        while (got < head.size() && (n = read(fd, head.data() + got, head.size() - got)) > 0) {
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    head.resize(got);
    return path.extension() == ".dxf" ? beginsAsCutDxf(head) : beginsAsLayerSvg(head);
}

// An open folder, locked for as long as it is held.
class LockedFolder {
  public:
    LockedFolder(const std::filesystem::path& folder, int how) {
        fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
        } else if (flock(fd_, how) != 0) {
            error_ = errno;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~LockedFolder() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    bool locked() const { return fd_ >= 0; }
    int error() const { return error_; }  // why it is not locked
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_ = -1;
    int error_ = 0;
};

// A run killed while it staged (kill -9, a power cut) leaves its staging folder, which nothing
// else would ever remove. Each staging folder is locked by the run that made it for as long as
// it lives, so the ones that can be locked belong to no live run.
void sweepAbandonedStaging(const std::filesystem::path& folder, const std::string& code) {
    const std::string prefix = stagingPrefix(code);
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder, ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        std::error_code typeError;
        if (!isStagingName(entry->path().filename().string(), prefix) ||
            entry->symlink_status(typeError).type() != std::filesystem::file_type::directory) {
            continue;
        }
        LockedFolder abandoned(entry->path(), LOCK_EX | LOCK_NB);
        if (abandoned.locked()) {
            std::filesystem::remove_all(entry->path(), typeError);
        }
    }
}

}  // namespace

ModelFolder::ModelFolder(const std::filesystem::path& folder, const std::string& code,
                         std::vector<std::filesystem::path> paths)
    : folder_(folder), code_(code), paths_(std::move(paths)) {
    if (mkdir(folder_.c_str(), 0777) == 0) {
        madeFolder_ = true;
    } else if (errno == ENOENT) {
        throw std::runtime_error(folder_.string() + ": the folder " +
                                 folder_.parent_path().string() +
                                 " does not exist; only the model's own folder is made");
    } else if (errno != EEXIST) {
        fail(folder_, errno);
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        fail(folder_, ENOTDIR);
    }
    refuseUnreplaceable();
    refuseOthers(earlierLayers());
    // Under the folder's lock, so that no other run's sweep finds this staging folder between
    // its making and its locking.
    LockedFolder folderLock(folder_, LOCK_EX);
    if (!folderLock.locked()) {
        fail(folder_, folderLock.error());
    }
    sweepAbandonedStaging(folder_, code_);
    std::string staging = (folder_ / (stagingPrefix(code_) + "XXXXXX")).string();
    if (!mkdtemp(staging.data())) {
        fail(folder_, errno);
    }
    staging_ = staging;
    LockedFolder stagingLock(staging_, LOCK_EX);
    stagingLock_ = stagingLock.release();
}

ModelFolder::~ModelFolder() {
    std::error_code ec;
    if (!staging_.empty()) {
        std::filesystem::remove_all(staging_, ec);
    }
    if (stagingLock_ >= 0) {
        ::close(stagingLock_);
    }
    if (madeFolder_) {
        rmdir(folder_.c_str());  // only while it is empty: once the model is in, it stays
    }
}

void ModelFolder::refuseUnreplaceable() const {
    // A file that is there and is not a regular file (a folder, a device, a pipe) is not
    // replaced; one the user may not write is one they have said to keep.
    for (const std::filesystem::path& path : paths_) {
        struct stat existing {};
        if (stat(path.c_str(), &existing) != 0) {
            continue;
        }
        if (!S_ISREG(existing.st_mode)) {
            throw std::runtime_error(
                path.string() + ": " +
                wording::translate("cutfiles", "通常のファイルではないので置き換えません"));
        }
        if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
            fail(path, errno);
        }
    }
}

ModelFolder::EarlierLayers ModelFolder::earlierLayers() const {
    std::set<std::string> names;
    for (const std::filesystem::path& path : paths_) {
        names.insert(path.filename().string());
    }
    EarlierLayers earlier;
    std::error_code ec;
    std::filesystem::directory_iterator entry(folder_, ec);
    for (; !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (!isLayerFileName(name, code_) || names.contains(name)) {
            continue;
        }
        if (isCutFile(entry->path())) {
            earlier.cutFiles.push_back(entry->path());
        } else {
            earlier.others.push_back(name);
        }
    }
    if (ec) {
        fail(folder_, ec.value());
    }
    std::sort(earlier.others.begin(), earlier.others.end());
    return earlier;
}

void ModelFolder::refuseOthers(const EarlierLayers& earlier) const {
    if (earlier.others.empty()) {
        return;
    }
    const std::string named = earlier.others.size() == 1
                                  ? earlier.others.front()
                                  : earlier.others.front() + " … " + earlier.others.back();
    throw std::runtime_error(wording::fill(
        wording::translate("cutfiles",
                           "%1には%2の型紙と同じ名前で型紙ではないファイル（%3）があり、新しい模型"
                           "と混ざります。それらを取り除くか、別のフォルダを選んでください"),
        {folder_.string(), code_, named}));
}

void ModelFolder::stage(std::string_view bytes) {
    const std::filesystem::path& target = paths_.at(staged_);
    const std::filesystem::path staged = staging_ / target.filename();
    try {
        sheet::writeFileAtomically(staged, bytes, sheet::Durability::unflushed);
    } catch (const std::runtime_error& failure) {
        // Named as the file it would have become: the staging folder is no name of the user's.
        std::string message = failure.what();
        if (const std::size_t at = message.find(staged.string()); at != std::string::npos) {
            message.replace(at, staged.string().size(), target.string());
        }
        throw std::runtime_error(message);
    }
    ++staged_;
}

void ModelFolder::commit() {
    // One model goes in at a time: of two runs into the same folder at once, each takes the
    // folder, under the lock, as the other left it.
    LockedFolder lock(folder_, LOCK_EX);
    if (!lock.locked()) {
        fail(folder_, lock.error());
    }
    refuseUnreplaceable();
    const EarlierLayers earlier = earlierLayers();
    refuseOthers(earlier);
    std::vector<std::size_t> fresh, replacing;
    for (std::size_t k = 0; k < staged_; ++k) {
        struct stat existing {};
        (lstat(paths_[k].c_str(), &existing) == 0 ? replacing : fresh).push_back(k);
    }
    auto moveIn = [this](std::size_t k) {
        const std::filesystem::path from = staging_ / paths_[k].filename();
        struct stat existing {};
        if (stat(paths_[k].c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
            // Before the mode, since a change of group may clear mode bits.
            std::ignore = chown(from.c_str(), static_cast<uid_t>(-1), existing.st_gid);
            std::ignore = chmod(from.c_str(), existing.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO));
        }
        return std::rename(from.c_str(), paths_[k].c_str()) == 0 ? 0 : errno;
    };
    for (std::size_t n = 0; n < fresh.size(); ++n) {
        if (int error = moveIn(fresh[n])) {
            for (std::size_t back = 0; back < n; ++back) {
                unlink(paths_[fresh[back]].c_str());
            }
            fail(paths_[fresh[n]], error);
        }
    }
    for (std::size_t k : replacing) {
        if (int error = moveIn(k)) {
            fail(paths_[k], error);
        }
    }
    for (const std::filesystem::path& above : earlier.cutFiles) {
        unlink(above.c_str());
    }
    madeFolder_ = false;
}

}  // namespace cutfiles
