#pragma once

#include <string>

#include "geomap/GeologicalMap.h"
#include "geomap/MapDocument.h"
#include "geomap/MapFrame.h"
#include "sheet/ElevationGrid.h"

namespace geomap {

// Lays the map of a file on its sheet: each plane through its point or its three points, each
// fault's slip, the units in their colours (the default palette's for those without). Throws
// MapFileError naming the file, the entry and the field for a position off the sheet, a point
// without an elevation, three points that fix no plane, or a side or an end that contradicts
// the plane.
GeologicalMap layMap(const MapDocument& map, const sheet::ElevationGrid& ground,
                     const MapFrame& frame, const std::string& fileName);

// The default colours of the units, by their place from the youngest, light enough for black
// lines and the terrain's shading over them.
ui::Rgb paletteColour(std::size_t place);

}  // namespace geomap
