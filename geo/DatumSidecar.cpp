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

// The longest name, with room for a line end; anything longer names no datum.
constexpr std::size_t kLongestSidecar = 16;

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& reason) {
    throw std::runtime_error(file.string() + ": " + reason);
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
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        refuse(file, std::strerror(errno));
    }
    struct stat status {};
    std::string text(kLongestSidecar + 1, '\0');
    ssize_t got = -1;
    int readError = 0;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        got = ::read(fd, text.data(), text.size());
        readError = errno;
    }
    ::close(fd);
    if (!S_ISREG(status.st_mode)) {
        refuse(file, "not a regular file");
    }
    if (got < 0) {
        refuse(file, std::strerror(readError));
    }
    text.resize(static_cast<std::size_t>(got));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    std::optional<Datum> datum = text.size() <= kLongestSidecar ? datumNamed(text) : std::nullopt;
    if (!datum) {
        refuse(file, "names no datum (Tokyo, JGD2000, JGD2011 or JGD2024)");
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
