/*
 * Keeps a GDAL memory file for as long as its object lives and copies the bytes to disk on
 * request. Whoever writes the file must close its dataset before writeTo, and before the object
 * goes.
 */
#include "geo/GdalMemoryFile.h"

#include <cpl_error.h>
#include <cpl_vsi.h>

#include <atomic>
#include <stdexcept>
#include <string_view>

#include "sheet/AtomicFile.h"

namespace geo {

GdalMemoryFile::GdalMemoryFile(const std::string& stem, const std::string& extension) {
    // Atomic, so objects made at once on several threads get different numbers.
    static std::atomic<int> made{0};
    name_ = "/vsimem/tolmar-" + stem + "-" + std::to_string(made++) + extension;
}

GdalMemoryFile::~GdalMemoryFile() {
    VSIUnlink(name_.c_str());
}

void GdalMemoryFile::writeTo(const std::filesystem::path& target, const std::string& what) const {
    vsi_l_offset size = 0;
    // FALSE leaves the buffer GDAL's: it is borrowed here and not freed.
    GByte* bytes = VSIGetMemFileBuffer(name_.c_str(), &size, FALSE);
    if (!bytes) {
        failWithGdalReason(target, "cannot make the " + what);
    }
    sheet::writeFileAtomically(
        target,
        std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)),
        sheet::Durability::unflushed);
}

void failWithGdalReason(const std::filesystem::path& target, const std::string& what) {
    std::string reason = CPLGetLastErrorMsg();
    throw std::runtime_error(target.string() + ": " + what + (reason.empty() ? "" : ": " + reason));
}

}  // namespace geo
