/*
 * Builds a sheet's GeoTIFF in GDAL's memory, warps it into a second memory file when another
 * coordinate system is asked for, and hands the finished bytes on to the target. Datasets are
 * closed before their bytes are taken, because GDAL may hold back data until then. Failures are
 * found partly from return values and partly from GDAL's last error, so that state is cleared at
 * the start of a write.
 */
#include "geo/ElevationRaster.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_srs_api.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "geo/GdalMemoryFile.h"

namespace geo {

namespace {

constexpr int kCells = 200;

// Owns the handle, and is not copied because two owners would destroy it twice. srs must stay
// declared before known: members are initialised in that order, and known's initialiser imports
// into srs.
struct SpatialReference {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    explicit SpatialReference(int epsg) : known(OSRImportFromEPSG(srs, epsg) == OGRERR_NONE) {}
    SpatialReference(const SpatialReference&) = delete;
    SpatialReference& operator=(const SpatialReference&) = delete;
    ~SpatialReference() { OSRDestroySpatialReference(srs); }
    bool known;
};

// The sheet's cells as GDAL's warper reads them, onto the coordinate system `epsg`, into `into`;
// false when GDAL cannot.
bool warp(GDALDatasetH cells, const GeoExtent& extent, int epsg, const GdalMemoryFile& into) {
    const SpatialReference onto(epsg);
    // Every cell's centre transformed exactly, not by GDAL's interpolation between a few: the
    // cell it falls in is then the one PROJ says.
    std::vector<std::string> arguments{"-of", "GTiff", "-t_srs", "EPSG:" + std::to_string(epsg),
                                       "-r",  "near",  "-et",    "0"};
    // A geographic target gets the sheet's own cell size in degrees: a sheet 0.125 degrees wide
    // has cells of 0.125 / 200 = 0.000625. Without -tr GDAL picks a size itself, as it does for a
    // projected target. %.17g carries a double through text without loss.
    if (onto.known && OSRIsGeographic(onto.srs)) {
        char size[64];
        std::snprintf(size, sizeof size, "%.17g", (extent.east - extent.west) / kCells);
        arguments.insert(arguments.end(), {"-tr", size});
        std::snprintf(size, sizeof size, "%.17g", (extent.north - extent.south) / kCells);
        arguments.push_back(size);
    }
    // The pointers lead into the strings of `arguments`, so they are gathered after the last
    // insertion; a later one could move the strings and leave them dangling. GDAL finds the end of
    // the list by the null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
    int wrongUsage = 0;
    GDALDatasetH warped = GDALWarp(into.name().c_str(), nullptr, 1, &cells, options, &wrongUsage);
    GDALWarpAppOptionsFree(options);
    if (!warped) {
        return false;
    }
    GDALClose(warped);
    // Looked at after the close, which can still write and fail, so that a dataset that was made
    // but not fully stored counts as a failure.
    return !wrongUsage && CPLGetLastErrorType() < CE_Failure;
}

}  // namespace

bool isHorizontalCrs(int epsg) {
    // An unknown code is the caller's to tell, in its own words.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    const SpatialReference crs(epsg);
    CPLPopErrorHandler();
    // A compound system also answers as geographic or projected when its horizontal part is one,
    // so it has to be ruled out by itself.
    return crs.known && (OSRIsGeographic(crs.srs) || OSRIsProjected(crs.srs)) &&
           !OSRIsCompound(crs.srs);
}

void writeElevationGeoTiff(const std::filesystem::path& target, const sheet::ElevationGrid& cells,
                           const GeoExtent& extent, Datum datum, std::optional<int> warpedTo) {
    GDALAllRegister();
    // An error left by earlier GDAL work would otherwise fail the last-error test after the cells
    // are written.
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
    // West edge, cell width, 0, north edge, 0, cell height. The height is negative because rows
    // run southward: from 36.0 down to 35.9 degrees it is -0.1 / 200 = -0.0005.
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
            // The grid counts from 1 and the buffer from 0, row after row: column 200 of row 1
            // goes to index 199, column 1 of row 2 to index 200.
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
    // The last-error test can also show a failure of the setters above, whose results are not
    // looked at.
    if (written != CE_None || CPLGetLastErrorType() >= CE_Failure) {
        GDALClose(dataset);
        failWithGdalReason(target, "cannot write the GeoTIFF");
    }
    if (!warpedTo) {
        // Closing completes the file in memory; writeTo would otherwise copy it while GDAL may
        // still hold part of it.
        GDALClose(dataset);
        memory.writeTo(target, "GeoTIFF");
        return;
    }
    const GdalMemoryFile warped("warped", ".tif");
    // The warp reads the cells through the open dataset, so that is closed only afterwards,
    // whether or not the warp worked.
    const bool made = warp(dataset, extent, *warpedTo, warped);
    GDALClose(dataset);
    if (!made) {
        failWithGdalReason(target,
                           "cannot warp the GeoTIFF onto EPSG:" + std::to_string(*warpedTo));
    }
    warped.writeTo(target, "GeoTIFF");
}

}  // namespace geo
