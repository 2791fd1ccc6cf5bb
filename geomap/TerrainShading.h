#pragma once

#include <vector>

#include "geology/GridFrame.h"
#include "sheet/ElevationGrid.h"
#include "ui/Colour.h"

namespace geomap {

// The light each cell's ground catches from the north-west, 45 degrees up, as a factor a colour
// is multiplied by: 1 on level ground and on slopes facing the light, down to 0.45 on slopes
// facing away. The slope of a cell comes from its neighbours east and west, north and south, as
// far apart as the frame puts them (a neighbour without data, or beyond the edge, is the cell
// itself). Row by row as MapCells::index orders the cells.
std::vector<double> terrainShading(const sheet::ElevationGrid& ground,
                                   const geology::GridFrame& frame);

// The colour in that light: each component times the factor, rounded half to even.
ui::Rgb shaded(ui::Rgb colour, double factor);

}  // namespace geomap
