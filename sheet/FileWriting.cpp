/*
 * Writes a buffer to a descriptor in full, and turns a failure into an exception whose text names
 * the file. The writing half returns an errno value instead of throwing, which the int overload of
 * the other half can put into words.
 */
#include "sheet/FileWriting.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "sheet/DisplayPath.h"
#include "wording/Translation.h"

namespace sheet {

void failToWrite(const std::filesystem::path& target, int error) {
    failToWrite(target, std::string(std::strerror(error)));
}

void failToWrite(const std::filesystem::path& target, const std::string& reason) {
    throw std::runtime_error(
        displayPath(target) + "\n" +
        wording::fill(wording::translate("sheet", "書き込めませんでした（%1）"), {reason}));
}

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
        // A write may take fewer bytes than offered; the next turn goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace sheet
