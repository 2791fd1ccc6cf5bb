#include "geo/VectorFile.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_utils.h>

#include <string>

#include "geo/GdalMemoryFile.h"

namespace geo {

void writeGeoPackage(const std::filesystem::path& target, std::string_view geojson) {
    GDALAllRegister();
    CPLErrorReset();
    const GdalMemoryFile source("trace", ".geojson");
    const GdalMemoryFile package("trace", ".gpkg");
    VSIFCloseL(VSIFileFromMemBuffer(source.name().c_str(),
                                    reinterpret_cast<GByte*>(const_cast<char*>(geojson.data())),
                                    geojson.size(), FALSE));
    GDALDatasetH input =
        GDALOpenEx(source.name().c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (!input) {
        failWithGdalReason(target, "cannot read the trace");
    }
    char* options[] = {const_cast<char*>("-f"), const_cast<char*>("GPKG"),
                       const_cast<char*>("-nln"), const_cast<char*>("outcrop"), nullptr};
    GDALVectorTranslateOptions* translate = GDALVectorTranslateOptionsNew(options, nullptr);
    int failed = 0;
    GDALDatasetH output =
        GDALVectorTranslate(package.name().c_str(), nullptr, 1, &input, translate, &failed);
    GDALVectorTranslateOptionsFree(translate);
    GDALClose(input);
    if (!output || failed) {
        failWithGdalReason(target, "cannot make the GeoPackage");
    }
    GDALClose(output);
    package.writeTo(target, "GeoPackage");
}

}  // namespace geo
