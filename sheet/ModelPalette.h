#pragma once

#include <cstdint>

namespace sheet {

// Entry n (0 to 15) of the classic 16-colour palette, as 0xRRGGBB (the value of a ui::Rgb):
// black, blue, green, cyan, red, magenta, brown, light grey, dark grey, light blue, light green,
// light cyan, light red, light magenta, yellow, white. The model drawing paints its layers in
// these entries (see ModelLayers.h), and the cut files colour their cards with the same ones.
std::uint32_t paletteColour(int n);

}  // namespace sheet
