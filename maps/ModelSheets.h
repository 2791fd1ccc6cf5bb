#pragma once

#include <cstdint>

#include "maps/MapPainting.h"
#include "sheet/CellGrid.h"
#include "sheet/ElevationGrid.h"
#include "sheet/ModelLayers.h"
#include "sheet/ModelPalette.h"

namespace maps {

// The model template sheets: every cell in its layer's colour of the 16-colour palette, blue
// without data. The grid of palette entries exists only while a drawing runs.
using LayerColours = sheet::CellGrid<std::int16_t, 211>;

// Each cell's entry is found per cell: layer k takes 2 + (k mod 14), which is what a sweep from
// the lowest layer upwards, wrapping from 15 to 2, gives it, and the sheet's extremes bound every
// cell, so every cell with data lies in one of the swept layers.
void findLayerColours(const sheet::ElevationGrid& grid, int interval, LayerColours& colours);

template <typename RowPainted>
void paintModelSheets(ui::Canvas& map, const LayerColours& colours, RowPainted rowPainted) {
    // The cell's four pixels take one colour, so the order they are set in does not matter.
    paintCells(
        map, [&colours](int i, int j) { return sheet::paletteColour(colours.at(i, j)); }, rowPainted);
}

}  // namespace maps
