#pragma once

namespace sheet {

struct TintColour {
    int red, green, blue;
    bool operator==(const TintColour&) const = default;
};

// Colour of tint step t (elevation / interval, rounded): pale yellow at sea level through olive
// and green to dark green, white from step 383. The caller decides what is drawn blue for missing
// data: the viewers test the elevation, the enlarger the step.
TintColour tintColour(int step);

inline constexpr TintColour kNoDataTint{0, 0, 255};

}  // namespace sheet
