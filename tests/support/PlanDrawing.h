#pragma once

#include <gtest/gtest.h>

#include "ViewerHarness.h"
#include "ui/Canvas.h"

namespace fixture {

// Not a colour any drawing makes: the value of a cell whose four pixels disagree.
inline constexpr ui::Rgb kMixedCell = 0xFF000000u;

// Colour of the map cell (column, row), both 1 to 200.
inline ui::Rgb cellColour(const ui::Canvas& map, int column, int row) {
    ui::Rgb colour = map.pixel(2 * column - 2, 2 * row - 2);
    for (auto [x, y] : {std::pair{2 * column - 1, 2 * row - 2},
                        {2 * column - 2, 2 * row - 1},
                        {2 * column - 1, 2 * row - 1}}) {
        if (map.pixel(x, y) != colour) {
            return kMixedCell;
        }
    }
    return colour;
}

// Whether the box that the plane tools paint for cell (column, row), one pixel right of and below
// its map pixels, (2 column - 1, 2 row - 1)-(2 column, 2 row), is all of the colour.
inline bool toolBoxIs(const ui::Canvas& map, int column, int row, ui::Rgb colour) {
    for (auto [x, y] : {std::pair{2 * column - 1, 2 * row - 1},
                        {2 * column, 2 * row - 1},
                        {2 * column - 1, 2 * row},
                        {2 * column, 2 * row}}) {
        if (map.pixel(x, y) != colour) {
            return false;
        }
    }
    return true;
}

// Traces a plane given directly by its values, as the outcrop tool's last stage leaves them.
inline void tracePlane(ViewerHarness& viewer, int refX, int refY, int dipAngle, double dipAzimuth) {
    viewer::ViewerState& s = viewer.form.state();
    s.refX = static_cast<std::int16_t>(refX);
    s.refY = static_cast<std::int16_t>(refY);
    s.dipAngle = static_cast<std::int16_t>(dipAngle);
    s.dipAzimuth = dipAzimuth;
    viewer.form.flatf();
}

// Chooses the drawing command, steps the interval dialog to `interval` with UP and DOWN as a user
// would, and presses OK.
inline void drawAtInterval(ViewerHarness& viewer, void (viewer::Form1::*command)(), int interval) {
    (viewer.form.*command)();
    while (viewer.form.state().intervalValue < interval && viewer.form.state().intervalIndex < 10) {
        viewer.form.form3UpClick();
    }
    while (viewer.form.state().intervalValue > interval && viewer.form.state().intervalIndex > 1) {
        viewer.form.form3DownClick();
    }
    ASSERT_EQ(viewer.form.state().intervalValue, interval) << "not offered by the dialog";
    viewer.form.form3OkClick();
}

}  // namespace fixture
