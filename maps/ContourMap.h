#pragma once

#include <cstdint>

#include "maps/MapPainting.h"
#include "sheet/CellGrid.h"
#include "sheet/ElevationGrid.h"

namespace maps {

// The contour map of a sheet: black on white, a cell black where its band of the interval is
// higher than the band of a neighbour it is compared with, so each contour runs along the upper
// side of the step between two bands.
using ContourBands = sheet::CellGrid<std::int16_t, 251>;
using ContourMarks = sheet::CellGrid<std::int32_t, 251>;

// A mark is drawn as its own grey level: blank cells white, contour cells black.
inline constexpr std::int32_t kBlankMark = 255;
inline constexpr std::int32_t kContourMark = 0;

// Band of every cell, elevation ÷ interval with the remainder dropped; cells without data sit
// at -1, below every band with data, so the edge of a no-data area is drawn on the side of the
// data.
void findContourBands(const sheet::ElevationGrid& grid, std::int16_t interval, ContourBands& bands);

// The mark of every cell. The comparisons start at the second column and the second row: north
// against south only from the second column on, west against east only from the second row on.
void markContourSteps(const ContourBands& bands, ContourMarks& marks);

template <typename RowPainted>
void paintContourMap(ui::Canvas& map, const ContourMarks& marks, RowPainted rowPainted) {
    paintCells(
        map,
        [&marks](int i, int j) {
            const std::int32_t grey = marks.at(i, j);
            return ui::rgb(grey, grey, grey);
        },
        rowPainted);
}

}  // namespace maps
