#include "VectorFile.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_utils.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "AtomicFile.h"

namespace geo {

namespace {

[[noreturn]] void fail(const std::filesystem::path& target, const std::string& what) {
    std::string reason = CPLGetLastErrorMsg();
    throw std::runtime_error(target.string() + ": " + what + (reason.empty() ? "" : ": " + reason));
}

// GDAL works in memory; the file reaches the disk through the writer that never leaves half a
// file behind.
struct MemoryFile {
    std::string name;
    ~MemoryFile() { VSIUnlink(name.c_str()); }
};

}  // namespace

void writeGeoPackage(const std::filesystem::path& target, std::string_view geojson) {
    GDALAllRegister();
    CPLErrorReset();
    static std::atomic<int> made{0};
    const std::string number = std::to_string(made++);
    MemoryFile source{"/vsimem/tolmar-trace-" + number + ".geojson"};
    MemoryFile package{"/vsimem/tolmar-trace-" + number + ".gpkg"};
    VSIFCloseL(VSIFileFromMemBuffer(source.name.c_str(),
                                    reinterpret_cast<GByte*>(const_cast<char*>(geojson.data())),
                                    geojson.size(), FALSE));
    GDALDatasetH input = GDALOpenEx(source.name.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (!input) {
        fail(target, "cannot read the trace");
    }
    char* options[] = {const_cast<char*>("-f"), const_cast<char*>("GPKG"),
                       const_cast<char*>("-nln"), const_cast<char*>("outcrop"), nullptr};
    GDALVectorTranslateOptions* translate = GDALVectorTranslateOptionsNew(options, nullptr);
    int failed = 0;
    GDALDatasetH output =
        GDALVectorTranslate(package.name.c_str(), nullptr, 1, &input, translate, &failed);
    GDALVectorTranslateOptionsFree(translate);
    GDALClose(input);
    if (!output || failed) {
        fail(target, "cannot make the GeoPackage");
    }
    GDALClose(output);
    vsi_l_offset size = 0;
    GByte* bytes = VSIGetMemFileBuffer(package.name.c_str(), &size, FALSE);
    if (!bytes) {
        fail(target, "cannot make the GeoPackage");
    }
    sheet::writeFileAtomically(
        target,
        std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)),
        sheet::Durability::unflushed);
}

}  // namespace geo
