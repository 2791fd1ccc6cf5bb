#pragma once

#include <filesystem>
#include <string_view>

namespace geo {

// Writes the features of a GeoJSON text as a GeoPackage, through GDAL, whole or not at all.
// Throws std::runtime_error naming the file and the reason.
void writeGeoPackage(const std::filesystem::path& target, std::string_view geojson);

}  // namespace geo
