#pragma once

#include <cstddef>

#include "geology/BedSequence.h"
#include "ui/Colour.h"

namespace maps {

// One colour a bed, on the map and in the section, light enough for the boundaries drawn in
// black to show on each and apart from the tint map's greens and the trace's inversion.
inline constexpr ui::Rgb kBedColours[geology::kMostBeds] = {
    ui::rgb(255, 220, 120), ui::rgb(200, 140, 90),  ui::rgb(150, 190, 230), ui::rgb(230, 150, 180),
    ui::rgb(180, 170, 120), ui::rgb(160, 130, 200), ui::rgb(240, 180, 100), ui::rgb(140, 200, 170),
};

inline ui::Rgb bedColour(int bed) {
    return kBedColours[static_cast<std::size_t>(bed - 1)];
}

}  // namespace maps
