/*
 * Looks up a colour by its entry number in a fixed table, so reordering the table would recolour
 * whatever is drawn with it.
 */
#include "sheet/ModelPalette.h"

#include <array>
#include <stdexcept>
#include <string>

namespace sheet {

std::uint32_t paletteColour(int n) {
    static constexpr std::array<std::uint32_t, 16> palette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // Tested here because indexing an array with [] does not check its range.
    if (n < 0 || n >= static_cast<int>(palette.size())) {
        throw std::out_of_range("palette entry " + std::to_string(n));
    }
    return palette[static_cast<std::size_t>(n)];
}

}  // namespace sheet
