/*
 * Fills a table of tint colours from piecewise formulas on first use and hands out that one table.
 */
#include "sheet/TintRamp.h"

#include "sheet/NumberRules.h"

namespace sheet {

namespace {

TintColour computeTintColour(int step) {
    if (step <= 255) {
        return {255 - step, roundHalfEven<int>(255.0 - step / 2.0),
                roundHalfEven<int>(128.0 - step / 2.0)};
    }
    // Green runs on from 127.5 before rounding at step 255 to 127 at 256.
    if (step <= 382) {
        return {0, 383 - step, 0};
    }
    return {255, 255, 255};
}

}  // namespace

const TintRampColours& tintRamp() {
    // Initialised once, even when several threads make the first call together.
    static const auto ramp = [] {
        TintRampColours colours{};
        for (int t = 0; t < 384; ++t) {
            colours[static_cast<std::size_t>(t)] = computeTintColour(t);
        }
        return colours;
    }();
    return ramp;
}

}  // namespace sheet
