#pragma once

#include <cstdint>
#include <string>

#include "sheet/IntervalDivider.h"

namespace sheet {

// The layers of a layered relief model, as the model template drawing assigns them: one layer a
// band of `interval` whole metres, layer k holding the elevations from k x interval up to the
// next band. Everything that cuts, colours or counts layers takes them from here, so a card cut
// from a file is the very class the drawing colours.

// Layer k = floor(e / interval) of a cell with data; -1 for a cell without data (e < 0).
inline int modelLayer(std::int16_t e, int interval) {
    return e < 0 ? -1 : e / interval;
}

// Palette entry the drawing paints a cell in: 1 (blue) without data, else 2 + (k mod 14), so
// neighbouring layers differ and the same band has the same colour on every sheet.
inline std::int16_t modelLayerEntryOfLayer(int k) {
    constexpr int kNoDataEntry = 1;
    constexpr int kFirstLayerEntry = 2;
    constexpr int kLayerEntries = 14;
    return static_cast<std::int16_t>(k < 0 ? kNoDataEntry : kFirstLayerEntry + k % kLayerEntries);
}

inline std::int16_t modelLayerEntry(std::int16_t e, int interval) {
    return modelLayerEntryOfLayer(modelLayer(e, interval));
}

// The same for a whole sheet's cells, dividing through a divider made once for the interval.
inline std::int16_t modelLayerEntry(std::int16_t e, const IntervalDivider& interval) {
    return modelLayerEntryOfLayer(e < 0 ? -1 : interval.quotient(e));
}

// The layers a sheet needs, from its extremes as the loader shows them: the lowest layer, one
// past the highest, and their count, each a 16-bit value as the drawing's legend states it.
struct ModelLayerRange {
    std::int16_t lowest;
    std::int16_t limit;
    std::int16_t count;
};
ModelLayerRange modelLayerRange(const std::string& minHeightText, const std::string& maxHeightText,
                                int interval);

}  // namespace sheet
