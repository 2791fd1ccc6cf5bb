#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "geo/MapPlacement.h"
#include "geo/TraceLayers.h"
#include "geo/Wgs84Transform.h"

namespace geo {

// One layer of a trace as RFC 7946 GeoJSON: a FeatureCollection of one geometry type, longitude
// and latitude on WGS 84 (transformed from the datum of the sheet whose 200 × 200 cells span the
// extent), no "crs" member, outer rings anticlockwise and holes clockwise.
std::string rfc7946GeoJson(const TraceLayers& trace, TraceLayer layer,
                           const MapPlacement& placement, const Wgs84Transform& toWgs84);

// Writes each layer of the trace to its file (see geoJsonLayerFiles), each whole or not at all.
// Throws std::runtime_error naming the file that could not be written.
std::vector<WrittenLayer> writeTraceGeoJson(const std::filesystem::path& lines,
                                            const TraceLayers& trace,
                                            const MapPlacement& placement);

}  // namespace geo
