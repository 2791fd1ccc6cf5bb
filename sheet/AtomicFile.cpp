#include "sheet/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <string>
#include <tuple>

#include "sheet/FileWriting.h"
#include "sheet/StreamOutput.h"
#include "sheet/TemporaryFile.h"
#include "wording/Translation.h"

namespace sheet {

namespace {

std::atomic<bool> pipesWithoutReaderRefused{false};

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

// Writes a new file in place of `target`, a regular file (`existing`) or nothing.
void replaceFile(const std::filesystem::path& target, const struct stat* existing,
                 std::string_view bytes, Durability durability) {
    // The rename needs only the folder's permission; a file the user cannot write is one they
    // have said to keep.
    if (existing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        failToWrite(target, errno);
    }
    TemporaryFile temporary(target);
    mode_t mode = newFileMode();
    if (existing) {
        mode = existing->st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
        // Only a member of the group may give it the group; anyone else's file takes their own,
        // as a new file of theirs would, which is no reason to refuse the write. Before the mode,
        // since a change of group may clear mode bits.
        std::ignore = fchown(temporary.fd(), static_cast<uid_t>(-1), existing->st_gid);
    }
    if (fchmod(temporary.fd(), mode) != 0) {
        failToWrite(target, errno);
    }
    if (int error = writeAll(temporary.fd(), bytes)) {
        failToWrite(target, error);
    }
    if (durability == Durability::flushed && fsync(temporary.fd()) != 0) {
        failToWrite(target, errno);
    }
    if (int error = temporary.close()) {
        failToWrite(target, error);
    }
    if (int error = temporary.moveTo(target)) {
        failToWrite(target, error);
    }
    removeLeftoverTemporaries(target);
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// In a folder a batch writes many files into, a name its sweep did not list is nothing yet, or
// something made since, which linkat will not replace. The bytes then go to an unnamed file of
// the folder (O_TMPFILE), which is named only once it is whole: the folder is locked once, to
// name it, where a temporary file locks it to be made and again to be renamed, and a look at a
// name that is not there locks it too; the batch's threads all wait for that one lock. Nothing
// is left behind if the program is killed, as the file has no name until it is whole. False,
// with nothing written, where it cannot be done so: the file system has no unnamed files, the
// name has appeared, the folder refuses; the full way then decides, and says why it fails.
bool writeNewFile(const std::filesystem::path& target, std::string_view bytes,
                  Durability durability) {
    const std::optional<NewNameInSweptFolder> place = newNameInSweptFolder(target);
    if (!place) {
        return false;
    }
    const int fd = openat(place->folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const std::string unnamed = "/proc/self/fd/" + std::to_string(fd);
    struct stat made {};
    if (fchmod(fd, newFileMode()) != 0 || writeAll(fd, bytes) != 0 ||
        (durability == Durability::flushed && fsync(fd) != 0) || fstat(fd, &made) != 0 ||
        linkat(AT_FDCWD, unnamed.c_str(), place->folder, place->name.c_str(), AT_SYMLINK_FOLLOW) !=
            0) {
        ::close(fd);
        return false;
    }
    noteNameMade(*place);
    if (::close(fd) != 0) {
        // The file is named already: it goes again, if it is still the one made, and the write
        // fails as it would have before the rename.
        const int error = errno;
        struct stat named {};
        if (fstatat(place->folder, place->name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            sameFile(named, made)) {
            unlinkat(place->folder, place->name.c_str(), 0);
        }
        failToWrite(target, error);
    }
    removeLeftoverTemporaries(target);
    return true;
}

[[noreturn]] void refuseKind(const std::filesystem::path& target, mode_t mode) {
    if (S_ISDIR(mode)) {
        failToWrite(target, wording::translate("sheet", "フォルダです"));
    }
    if (S_ISSOCK(mode)) {
        failToWrite(target, wording::translate("sheet", "ソケットです"));
    }
    if (S_ISBLK(mode)) {
        failToWrite(target, wording::translate("sheet", "ディスクなどのブロック装置です"));
    }
    failToWrite(target, wording::translate("sheet", "通常のファイルではありません"));
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability) {
    if (writeNewFile(target, bytes, durability)) {
        return;
    }
    if (int descriptor = ownDescriptorNamed(target); descriptor >= 0) {
        writeToDescriptor(target, descriptor, bytes);
        return;
    }
    struct stat named {};
    if (lstat(target.c_str(), &named) != 0) {
        // Nothing there yet; where the folder cannot be written to, making the temporary file
        // says why.
        replaceFile(target, nullptr, bytes, durability);
        return;
    }
    std::filesystem::path file = target;
    struct stat existing = named;
    if (S_ISLNK(named.st_mode)) {
        if (stat(target.c_str(), &existing) != 0) {
            if (errno == ENOENT) {
                failToWrite(target, wording::translate("sheet", "リンク先のファイルがありません"));
            }
            failToWrite(target, errno);
        }
        if (S_ISREG(existing.st_mode)) {
            // The file the link leads to is replaced beside itself; the link stays as it was.
            std::error_code ec;
            file = std::filesystem::canonical(target, ec);
            if (ec) {
                failToWrite(target, ec.value());
            }
        }
    }
    if (S_ISREG(existing.st_mode)) {
        replaceFile(file, &existing, bytes, durability);
    } else if (S_ISFIFO(existing.st_mode) || S_ISCHR(existing.st_mode)) {
        writeThroughStream(target, bytes, !pipesWithoutReaderRefused);
    } else {
        refuseKind(target, existing.st_mode);
    }
}

void refusePipesWithoutReader() {
    pipesWithoutReaderRefused = true;
}

void ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace sheet
