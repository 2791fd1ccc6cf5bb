#pragma once

#include <array>
#include <cstddef>

namespace sheet {

struct TintColour {
    int red, green, blue;
    bool operator==(const TintColour&) const = default;
};

inline constexpr TintColour kNoDataTint{0, 0, 255};

// The colours of steps 0 to 383, made once: every map looks up 40,000 steps, all among these.
using TintRampColours = std::array<TintColour, 384>;
const TintRampColours& tintRamp();

// Colour of tint step t (elevation / interval, rounded): pale yellow at sea level through olive
// and green to dark green, white from step 383. The caller decides what is drawn blue for missing
// data: the viewers test the elevation, the enlarger the step. A drawing of a whole map fetches
// the ramp once and passes it.
inline TintColour tintColour(const TintRampColours& ramp, int step) {
    if (step < 0) {
        return kNoDataTint;
    }
    return ramp[static_cast<std::size_t>(step < 383 ? step : 383)];
}

inline TintColour tintColour(int step) {
    return tintColour(tintRamp(), step);
}

}  // namespace sheet
