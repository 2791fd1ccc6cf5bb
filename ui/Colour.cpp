/*
 * Looks up one of sixteen fixed colours by number, 0 to 15, and throws std::out_of_range for any
 * other number.
 */
#include "ui/Colour.h"

#include <array>
#include <stdexcept>

namespace ui {

Rgb paletteColour(int n) {
    static constexpr std::array<Rgb, 16> palette = {
        rgb(0, 0, 0),       rgb(0, 0, 128),   rgb(0, 128, 0),   rgb(0, 128, 128),
        rgb(128, 0, 0),     rgb(128, 0, 128), rgb(128, 128, 0), rgb(192, 192, 192),
        rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),   rgb(0, 255, 255),
        rgb(255, 0, 0),     rgb(255, 0, 255), rgb(255, 255, 0), rgb(255, 255, 255),
    };
    // Tested while n is still signed: the cast below would turn -1 into a huge index.
    if (n < 0 || n >= static_cast<int>(palette.size())) {
        throw std::out_of_range("palette entry " + std::to_string(n));
    }
    return palette[static_cast<std::size_t>(n)];
}

}  // namespace ui
