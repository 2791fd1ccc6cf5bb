#pragma once

#include <filesystem>
#include <optional>

#include "geo/Datum.h"
#include "geo/SheetExtent.h"
#include "sheet/ElevationGrid.h"

namespace geo {

// The value that marks a cell without data, as the viewers hold it.
inline constexpr int kNoData = -1;

// Writes the 200 × 200 cells (columns 1 to 200 west to east, rows 1 to 200 north to south) as a
// one-band GeoTIFF of 16-bit metres spanning the extent on the datum, cells without data marked
// as no-data, so any GIS opens a sheet without a driver of its own. The file is written whole or
// not at all; throws std::runtime_error naming it and the reason.
//
// With `warpedTo`, an EPSG code, the raster is warped onto that coordinate system by GDAL, each
// new cell taking the value of the sheet's cell it falls in (nearest neighbour: every value is a
// sheet's own, no-data stays no-data). On a geographic system the cells keep their size in
// degrees; on a projected one GDAL chooses square cells of about the same size.
void writeElevationGeoTiff(const std::filesystem::path& target, const sheet::ElevationGrid& cells,
                           const GeoExtent& extent, Datum datum,
                           std::optional<int> warpedTo = std::nullopt);

// Whether GDAL knows the EPSG code as a horizontal coordinate system, geographic or projected,
// that a raster can be warped onto.
bool isHorizontalCrs(int epsg);

}  // namespace geo
