#pragma once

#include <filesystem>
#include <vector>

#include "geo/Datum.h"
#include "geo/SheetExtent.h"

namespace geo {

// The world file GIS readers look for beside a picture: ".bpw" for a BMP, ".pgw" for a PNG.
std::filesystem::path worldFileOf(const std::filesystem::path& picture);
// Where GDAL reads the coordinate system of a world-filed picture: NAME.ext.aux.xml.
std::filesystem::path auxFileOf(const std::filesystem::path& picture);
// Both, as writeWorldFile writes them: what a writer of a picture must not let replace a file.
std::vector<std::filesystem::path> georeferenceFilesOf(const std::filesystem::path& picture);

// Writes both beside the picture, so that its top-left `width` × `height` pixels cover the
// extent (whatever lies below or right of them, such as a legend, falls outside it). Throws
// std::runtime_error naming the file that cannot be written.
void writeWorldFile(const std::filesystem::path& picture, const GeoExtent& extent, Datum datum,
                    int width, int height);

}  // namespace geo
