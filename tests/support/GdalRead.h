#pragma once

#include <gdal.h>
#include <ogr_srs_api.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

// What GDAL itself makes of a raster: the judge of whether a GIS puts it in its place.
struct GdalRaster {
    std::array<double, 6> transform{};  // pixel corner (0, 0) at (t[0], t[3]), sizes t[1], t[5]
    bool georeferenced = false;
    std::string epsg;  // the coordinate system's EPSG code, empty when none
    int width = 0;
    int height = 0;
    std::vector<int> band;         // the first band, rows from the north, as whole numbers
    std::optional<double> noData;  // what marks a cell without data

    double lonAt(double x) const { return transform[0] + x * transform[1]; }
    double latAt(double y) const { return transform[3] + y * transform[5]; }
};

inline std::optional<GdalRaster> readWithGdal(const std::filesystem::path& path) {
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen(path.c_str(), GA_ReadOnly);
    if (!dataset) {
        return std::nullopt;
    }
    GdalRaster raster;
    raster.georeferenced = GDALGetGeoTransform(dataset, raster.transform.data()) == CE_None;
    if (OGRSpatialReferenceH srs = GDALGetSpatialRef(dataset)) {
        const char* code = OSRGetAuthorityCode(srs, nullptr);
        raster.epsg = code ? code : "";
    }
    raster.width = GDALGetRasterXSize(dataset);
    raster.height = GDALGetRasterYSize(dataset);
    GDALRasterBandH first = GDALGetRasterBand(dataset, 1);
    raster.band.resize(static_cast<std::size_t>(raster.width) * raster.height);
    if (GDALRasterIO(first, GF_Read, 0, 0, raster.width, raster.height, raster.band.data(),
                     raster.width, raster.height, GDT_Int32, 0, 0) != CE_None) {
        raster.band.clear();
    }
    int hasNoData = 0;
    double noData = GDALGetRasterNoDataValue(first, &hasNoData);
    if (hasNoData) {
        raster.noData = noData;
    }
    GDALClose(dataset);
    return raster;
}

}  // namespace fixture
