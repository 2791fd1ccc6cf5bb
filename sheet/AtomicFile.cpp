#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace sheet {

namespace {

[[noreturn]] void fail(const std::filesystem::path& target, int error) {
    throw std::runtime_error(target.string() + "\n書き込めませんでした（" + std::strerror(error) +
                             "）");
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         Durability durability) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        fail(target, errno);
    }
    // mkstemp creates the file private to its owner; a picture or a sheet gets the permissions
    // any other new file of the user would.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            int error = errno;
            close(fd);
            unlink(temporary.c_str());
            fail(target, error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    bool synced = durability == Durability::unflushed || fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && synced) {
        synced = false;
        error = errno;
    }
    if (!synced) {
        unlink(temporary.c_str());
        fail(target, error);
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        unlink(temporary.c_str());
        fail(target, error);
    }
}

}  // namespace sheet
