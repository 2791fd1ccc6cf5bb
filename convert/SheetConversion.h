#pragma once

#include <string>

#include "convert/Mesh.h"
#include "convert/TileSet.h"
#include "enlargement/Enlargement.h"

namespace convert {

// One sheet made from DEM tiles, ready to be written.
struct ConvertedSheet {
    Mesh sheet;
    SheetSources sources;      // the datum, the files and the parts no file covers
    int cellsWithoutData = 0;  // of the 200 × 200, written "-9999"
    std::string bytes;         // the sheet file
};

// The sheet of 50 m cells (2.25" × 1.5") of one second-level mesh. Each cell holds the elevation
// at its centre, bilinear in the finest source grid with data there. The place name is UTF-8;
// empty gives the sheet's code. Throws ConvertError (see TileSet::sourcesOf, sheetFileBytes).
ConvertedSheet fiftyMetreSheet(const TileSet& tiles, const Mesh& sheet,
                               const std::string& placeName);

// The sheet of 10 m cells that the enlarger would make from its window at `window` (placed as
// enlargement::windowCornerAt places it) of the 50 m sheet, but sampled from the DEM itself
// rather than interpolated from 50 m cells: enlarged cell (i, j), i and j from 1 to 200, lies at
// (row window.row + i / 5, column window.column + j / 5) of the 50 m sheet, measured in its cells
// with cell (r, c)'s centre at (r, c). It is laid out as the enlarged sheets are: the header of the
// whole 50 m sheet, row i with the code and number of 50 m row i, and whole metres in the fields.
// Cells just outside the sheet (the first rows and columns of a window at 0) come from the
// neighbouring sheet's tiles where they are given.
ConvertedSheet tenMetreSheet(const TileSet& tiles, const Mesh& sheet,
                             enlargement::WindowCorner window, const std::string& placeName);

}  // namespace convert
