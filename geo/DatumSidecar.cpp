#include "geo/DatumSidecar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "sheet/AtomicFile.h"

namespace geo {

namespace {

// Room for the longest name and a few blanks; a longer file holds more than a datum's name.
constexpr std::size_t kLongestSidecar = 64;

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& reason) {
    throw std::runtime_error(file.string() + ": " + reason);
}

// The whole file, up to one byte past kLongestSidecar.
std::string readShortFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse(file, std::strerror(errno));
    }
    // Looked at before it was opened, and again now it is: opening a FIFO or a device to find
    // out what it is can block or do something.
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuse(file, "not a regular file");
    }
    std::string text(kLongestSidecar + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            refuse(file, std::strerror(error));
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    return text;
}

}  // namespace

std::filesystem::path datumSidecarOf(const std::filesystem::path& sheet) {
    return std::filesystem::path(sheet).replace_extension(".datum");
}

void writeDatumSidecar(const std::filesystem::path& sheet, Datum datum) {
    sheet::writeFileAtomically(datumSidecarOf(sheet), std::string(nameOf(datum)) + "\n");
}

std::optional<Datum> readDatumSidecar(const std::filesystem::path& sheet) {
    const std::filesystem::path file = datumSidecarOf(sheet);
    struct stat named {};
    if (::lstat(file.c_str(), &named) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        refuse(file, std::strerror(errno));
    }
    // A link whose file has gone is a sidecar that cannot be read, not the absence of one: the
    // sheet is not quietly taken on another datum.
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        refuse(file, errno == ENOENT ? "a symbolic link to a missing file" : std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        refuse(file, "not a regular file");
    }
    std::string text = readShortFile(file);
    if (text.size() > kLongestSidecar) {
        text.clear();  // more than a name and its blanks, whatever its first bytes say
    }
    // The name and the end of its line; blanks after it are forgiven, nothing else is.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '\t')) {
        text.pop_back();
    }
    std::optional<Datum> datum = datumNamed(text);
    if (!datum) {
        refuse(file,
               "names no datum: it holds one name, Tokyo, JGD2000, JGD2011 or JGD2024, and "
               "nothing else");
    }
    return datum;
}

Datum datumOfSheet(const std::filesystem::path& sheet, std::optional<Datum> asked) {
    if (asked) {
        return *asked;
    }
    return readDatumSidecar(sheet).value_or(kSheetDatum);
}

}  // namespace geo
