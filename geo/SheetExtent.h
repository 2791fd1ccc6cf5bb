#pragma once

#include <filesystem>
#include <optional>

#include "sheet/SheetHeader.h"

namespace geo {

// Cells a sheet has each way, 50 m or enlarged.
inline constexpr int kSheetCells = 200;

// Where a grid of cells lies on the ground, in degrees of its datum: the outer edges of its
// outermost cells (a cell holds the elevation at its centre), so a picture or raster that spans
// the extent puts each cell where it belongs.
struct GeoExtent {
    double west = 0;
    double north = 0;
    double east = 0;
    double south = 0;

    // The point at (x, y) of a grid of `columns` × `rows` equal cells laid over the extent, x
    // from the west edge and y from the north edge, in cells.
    double longitudeAt(double x, int columns) const { return west + x * (east - west) / columns; }
    double latitudeAt(double y, int rows) const { return north - y * (north - south) / rows; }
};

// A 50 m sheet: its header's corners.
GeoExtent extentOfSheet(const sheet::SheetHeader& header);

// The source cell at the top-left of a nobex window: column x, row y.
struct WindowCorner {
    int x;
    int y;
};
// The corner of a window released at (x, y), limited to the sheet and rounded as nobex does.
WindowCorner windowCornerAt(double x, double y);
// The window corner in an enlarged sheet's name as nobex proposes it, `<code>_<x>_<y>.mem`;
// nothing for any other name.
std::optional<WindowCorner> windowCornerInName(const std::filesystem::path& sheet);

// An enlarged sheet, whose header keeps its source sheet's corners: the 40 × 40 source cells of
// its window. Enlarged cell (i, j) is centred on source position (y + i/5, x + j/5), source cell
// (r, c) on (r, c); its west edge therefore lies x - 0.4 source cells from the sheet's.
GeoExtent extentOfWindow(const sheet::SheetHeader& header, WindowCorner corner);

}  // namespace geo
