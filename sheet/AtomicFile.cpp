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
