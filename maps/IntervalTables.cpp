/*
 * Holds two fixed lists of ten intervals and answers from them whether a drawing may use an
 * interval and how the choices read as text.
 */
#include "maps/IntervalTables.h"

#include <algorithm>

namespace maps {

namespace {

constexpr IntervalTable kTintIntervals = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr IntervalTable kLayerIntervals = {10, 20, 40, 60, 80, 100, 150, 200, 300, 400};

}  // namespace

const IntervalTable& offeredIntervals(Plan plan) {
    // Contours and model layers are offered the same intervals.
    return plan == Plan::tint ? kTintIntervals : kLayerIntervals;
}

bool isOffered(Plan plan, int interval) {
    const IntervalTable& table = offeredIntervals(plan);
    return std::find(table.begin(), table.end(), interval) != table.end();
}

std::string offeredIntervalsText(Plan plan) {
    std::string text;
    for (std::int16_t interval : offeredIntervals(plan)) {
        // The space goes in front of each number but the first, so the text neither starts nor
        // ends with one.
        text += (text.empty() ? "" : " ") + std::to_string(interval);
    }
    return text;
}

}  // namespace maps
