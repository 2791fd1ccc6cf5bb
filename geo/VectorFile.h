#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "geo/MapPlacement.h"
#include "geo/TraceLayers.h"

namespace geo {

// Writes the features of a GeoJSON text as a GeoPackage, through GDAL, whole or not at all.
// Throws std::runtime_error naming the file and the reason.
void writeGeoPackage(const std::filesystem::path& target, std::string_view geojson);

// Writes a trace as a GeoPackage with a table a layer (lines, areas, beds: see layerName), each
// of one geometry type, in the sheet's own coordinate system, its properties as typed columns
// (texts TEXT, whole numbers INTEGER, others REAL). Whole or not at all; throws as above.
std::vector<WrittenLayer> writeTraceGeoPackage(const std::filesystem::path& target,
                                               const TraceLayers& trace,
                                               const MapPlacement& placement);

}  // namespace geo
