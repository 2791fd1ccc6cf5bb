#pragma once

#include <optional>
#include <vector>

#include "geology/GridFrame.h"
#include "geomap/GeologicalMap.h"
#include "sheet/ElevationGrid.h"

namespace geomap {

// How deep contact k lies below the ground at a point of the frame whose ground is at
// `groundHeight`: the height less where the vertical through the point meets the contact, as
// the faults have moved it, where the contact is there. A borehole meets it first below the
// ground; where the vertical meets it only above the ground (worn away there), the lowest such
// meeting gives a negative depth. None where the vertical meets no part of it: beside a normal
// fault's gap, or where the contact is not there at all.
std::optional<double> contactDepth(const GeologicalMap& map, std::size_t k, geology::FramePoint at,
                                   double groundHeight);

// The same for every cell, row by row as MapCells::index orders them; NaN for a cell without
// data or without a depth.
std::vector<double> contactDepths(const GeologicalMap& map, std::size_t k,
                                  const sheet::ElevationGrid& ground,
                                  const geology::GridFrame& frame);

}  // namespace geomap
