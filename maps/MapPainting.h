#pragma once

#include <array>

#include "ui/Canvas.h"

namespace maps {

// The viewers' map picture: its outer size, of which the map is the top-left 400 x 400 pixels,
// two a cell; the scale bar lies below the map.
inline constexpr int kMapPictureWidth = 406;
inline constexpr int kMapPictureHeight = 422;

// The picture before anything is drawn on it: the face colour of the window around the map.
inline ui::Canvas blankMapPicture() {
    return ui::Canvas(kMapPictureWidth, kMapPictureHeight, ui::kFaceColour);
}

// Paints every cell's 2 x 2 pixels in colourOf(column, row), row by row as the picture lies in
// memory, calling rowPainted(row) after each row of cells, north to south: the windows advance
// their progress bar there.
template <typename ColourOf, typename RowPainted>
void paintCells(ui::Canvas& map, ColourOf colourOf, RowPainted rowPainted) {
    // A cell's colour comes from grids held column by column, the picture is written row by row:
    // eight rows are gathered at a time, so each column is read in runs rather than a cell a
    // time. The rows are still written and reported one after another, north to south.
    constexpr int kBand = 8;
    static_assert(200 % kBand == 0);
    std::array<std::array<ui::Rgb, 400>, kBand> rows;
    for (int top = 1; top <= 200; top += kBand) {
        for (int i = 1; i <= 200; ++i) {
            for (int k = 0; k < kBand; ++k) {
                std::array<ui::Rgb, 400>& pixels = rows[static_cast<std::size_t>(k)];
                pixels[static_cast<std::size_t>(2 * i - 2)] =
                    pixels[static_cast<std::size_t>(2 * i - 1)] = colourOf(i, top + k);
            }
        }
        for (int k = 0; k < kBand; ++k) {
            const int j = top + k;
            map.setPixelRows(0, 2 * j - 2, 2, rows[static_cast<std::size_t>(k)]);
            rowPainted(j);
        }
    }
}

// The scale bar under the map, in the map's draw mode: 80 pixels are 40 cells, 2 km on a 50 m
// sheet and 400 m on a 10 m sheet, with long ticks at its ends and middle and a short one at the
// first quarter.
void drawScaleBar(ui::Canvas& map);

}  // namespace maps
