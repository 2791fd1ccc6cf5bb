#pragma once

#include <cstdint>
#include <optional>

#include "maps/MapPainting.h"
#include "sheet/ElevationGrid.h"
#include "sheet/IntervalDivider.h"
#include "sheet/TintRamp.h"
#include "sheet/TintSteps.h"

namespace maps {

// The tint map's legend number: from this elevation up the map is white, 383 colour steps of the
// interval, as a 16-bit product.
std::int16_t whiteThreshold(std::int16_t interval);

// The tint map of a sheet: every cell coloured by its elevation in steps of the interval, blue
// where the sheet has no data. It keeps the colour table of the interval it last drew, which is
// the one every load draws at.
class TintMap {
  public:
    // Gets ready to paint the grid at the interval. Only an interval the colour tables do not
    // cover can fail to divide an elevation; it then throws here, before any pixel changes.
    void prepare(const sheet::ElevationGrid& grid, std::int16_t interval);

    // Paints the grid prepared, calling rowPainted(row) after each row of cells.
    template <typename RowPainted>
    void paint(ui::Canvas& map, const sheet::ElevationGrid& grid, RowPainted rowPainted) const {
        if (!lookedUp_) {
            paintCells(
                map, [&](int i, int j) { return colourOf(grid.at(i, j)); }, rowPainted);
            return;
        }
        const sheet::TintSteps& steps = *steps_;
        paintCells(
            map,
            [&](int i, int j) {
                const int h = grid.at(i, j);
                return steps.holds(h) ? steps.at(h) : colourOf(h);
            },
            rowPainted);
    }

  private:
    ui::Rgb colourOf(int h) const {
        if (lookedUp_ && steps_->holds(h)) [[likely]] {
            return steps_->at(h);
        }
        const std::int16_t t = divider_->roundedHalfEven(h);
        const sheet::TintColour colour =
            h < 0 ? sheet::kNoDataTint : sheet::tintColour(sheet::tintRamp(), t);
        return ui::rgb(colour.red, colour.green, colour.blue);
    }

    std::optional<sheet::TintSteps> steps_;
    std::optional<sheet::IntervalDivider> divider_;
    bool lookedUp_ = false;
};

}  // namespace maps
