#include "geo/ElevationRaster.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "geo/GdalMemoryFile.h"

namespace geo {

namespace {

constexpr int kCells = 200;

}  // namespace

void writeElevationGeoTiff(const std::filesystem::path& target, const sheet::ElevationGrid& cells,
                           const GeoExtent& extent, Datum datum) {
    GDALAllRegister();
    CPLErrorReset();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver) {
        failWithGdalReason(target, "GDAL has no GeoTIFF driver");
    }
    const GdalMemoryFile memory("elevation", ".tif");
    GDALDatasetH dataset =
        GDALCreate(driver, memory.name().c_str(), kCells, kCells, 1, GDT_Int16, nullptr);
    if (!dataset) {
        failWithGdalReason(target, "cannot make the GeoTIFF");
    }
    std::array<double, 6> transform{extent.west, (extent.east - extent.west) / kCells,
                                    0,           extent.north,
                                    0,           (extent.south - extent.north) / kCells};
    GDALSetGeoTransform(dataset, transform.data());
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, epsgCode(datum));
    GDALSetSpatialRef(dataset, srs);
    OSRDestroySpatialReference(srs);

    std::vector<std::int16_t> rows(static_cast<std::size_t>(kCells) * kCells);
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            rows[static_cast<std::size_t>(row - 1) * kCells +
                 static_cast<std::size_t>(column - 1)] = cells.at(column, row);
        }
    }
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    GDALSetRasterNoDataValue(band, kNoData);
    GDALSetRasterUnitType(band, "m");
    GDALSetDescription(band, "elevation");
    CPLErr written = GDALRasterIO(band, GF_Write, 0, 0, kCells, kCells, rows.data(), kCells, kCells,
                                  GDT_Int16, 0, 0);
    GDALClose(dataset);
    if (written != CE_None || CPLGetLastErrorType() >= CE_Failure) {
        failWithGdalReason(target, "cannot write the GeoTIFF");
    }
    memory.writeTo(target, "GeoTIFF");
}

}  // namespace geo
