/*
 * Readies the tint map's colours for an interval, from a table where one covers it and by division
 * otherwise.
 */
#include "maps/TintMap.h"

#include "sheet/NumberRules.h"

namespace maps {

std::int16_t whiteThreshold(std::int16_t interval) {
    return sheet::roundHalfEven<std::int16_t>(interval * 383.0);
}

void TintMap::prepare(const sheet::ElevationGrid& grid, std::int16_t interval) {
    // Set even when the table covers the interval, because colourOf divides for an elevation the
    // table does not hold.
    divider_.emplace(interval);
    lookedUp_ = sheet::TintSteps::covers(interval);
    if (lookedUp_ && (!steps_ || steps_->interval() != interval)) {
        steps_.emplace(interval);
    }
    if (!lookedUp_) {
        // The colours are dropped; the pass only brings out a failing division before paint
        // starts.
        for (int i = 1; i <= 200; ++i) {
            for (int j = 1; j <= 200; ++j) {
                static_cast<void>(colourOf(grid.at(i, j)));
            }
        }
    }
}

}  // namespace maps
