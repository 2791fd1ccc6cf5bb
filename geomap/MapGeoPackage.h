#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "geo/MapPlacement.h"
#include "geomap/GeologicalMap.h"
#include "geomap/MapDrawing.h"

namespace geomap {

// What a writer wrote: a table (or a file) and how many features it holds.
struct WrittenTable {
    std::string name;
    std::size_t features;
};

// Writes the map as a GeoPackage through GDAL, on the sheet's datum, whole or not at all: the
// table `units` (MultiPolygon: name TEXT, age_order INTEGER from 1 for the youngest, colour TEXT;
// the cells without data one more feature without a name or an order), covering the sheet
// once; `contacts` (LineString: base_of TEXT, kind TEXT "contact" or "unconformity");
// `faults` (LineString: name TEXT, throw_m REAL, slip_m REAL, downthrown TEXT, after TEXT);
// `attitudes` (Point: name TEXT, kind TEXT "contact" or "fault", strike REAL, dip REAL,
// dip_direction REAL, all degrees from true north, strike_text TEXT, dip_text TEXT). Throws
// std::runtime_error naming the file and GDAL's reason.
std::vector<WrittenTable> writeMapGeoPackage(const std::filesystem::path& target,
                                             const GeologicalMap& map, const MapDrawing& drawing,
                                             const geo::MapPlacement& placement);

// Writes a depth of every cell (row by row, NaN for none) as a one-band GeoTIFF of 32-bit metres
// spanning the sheet on its datum, NaN its no-data, whole or not at all.
void writeDepthGeoTiff(const std::filesystem::path& target, const std::vector<double>& depths,
                       const std::string& description, const geo::MapPlacement& placement);

}  // namespace geomap
