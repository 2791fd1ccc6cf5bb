#pragma once

#include <optional>
#include <vector>

#include "geo/OutcropLines.h"
#include "geomap/MapCells.h"

namespace geomap {

// The cells of one unit as polygons along the cells' edges, in sheet cells: each 4-connected
// region its outer ring and its holes, as the areas of a trace are made (geo/OutcropLines.h).
// The cells without data have an area of their own, with no unit.
struct UnitArea {
    std::optional<std::size_t> unit;
    std::vector<geo::Polygon> polygons;
};

// One area for each unit that shows on the sheet, youngest first, then the cells without data
// when there are any: together they cover the sheet once.
std::vector<UnitArea> unitAreas(const MapCells& cells, std::size_t unitCount);

}  // namespace geomap
