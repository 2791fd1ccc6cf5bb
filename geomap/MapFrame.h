#pragma once

#include <optional>

#include "geo/GroundFrame.h"
#include "geo/SheetExtent.h"
#include "geology/GridFrame.h"

namespace geomap {

// Where a map is laid: the frame the sheet's cells stand in, and how its positions are read.
//
// On the ground (memtool), true azimuths are turned to the frame's north and a stated attitude
// passes through the centre of the cell its point lies in, at the cell's elevation, as memtool's
// outcrop lays a plane. In the window's square cells, the map's up is north and a point is taken
// as the window's tools take a click: the cell is the halved pixel rounded, the plane passes
// through the very pixel.
struct MapFrame {
    geology::GridFrame grid;
    std::optional<geo::GroundFrame> ground;  // none on square cells
    // Where the sheet lies, for positions given in longitude and latitude; none for an enlarged
    // sheet whose window is not known.
    std::optional<geo::GeoExtent> extent;
    bool windowTools = false;
};

}  // namespace geomap
