#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geomap/GeologicalMap.h"
#include "geomap/MapDrawing.h"
#include "geomap/StructureContours.h"
#include "sheet/ElevationGrid.h"

namespace geomap {

// The map as a figure for a report or a class: each cell four pixels square in its unit's
// colour, over the terrain's light or blended with the tint map; contacts as thin lines,
// unconformities dashed in their own colour, faults thick with ticks on the downthrown side and
// their names; the attitude symbols with their dips; the structure contours of one contact,
// labelled with their heights; a legend of the units in order, youngest first, and of the
// lines; a scale bar and north.
struct FigureContent {
    std::string title;
    // With a value: the tint map at this interval under the units, rather than the light.
    std::optional<std::int16_t> tintInterval;
    std::vector<StructureContour> contours;
    std::string contoursOf;  // the unit whose base they are drawn on
    double contourInterval = 0;
    // Their horizontal spacing on a plane, interval / tan dip, in metres: the labels are kept
    // far enough apart to read.
    double contourSpacing = 0;
};

enum class FigureFormat { png, svg };

// The figure's bytes: a PNG, or an SVG with the map's cells as an embedded picture and the rest
// as vectors. Throws std::runtime_error when cairo cannot make it.
std::string mapFigure(const GeologicalMap& map, const MapDrawing& drawing,
                      const sheet::ElevationGrid& ground, const FigureContent& content,
                      FigureFormat format);

}  // namespace geomap
