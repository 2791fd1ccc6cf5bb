#pragma once

#include <cstdint>

namespace ui {

// 0xRRGGBB, eight bits a component.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int red, int green, int blue) {
    return (static_cast<Rgb>(red & 0xFF) << 16) | (static_cast<Rgb>(green & 0xFF) << 8) |
           static_cast<Rgb>(blue & 0xFF);
}
constexpr int redOf(Rgb colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
constexpr int greenOf(Rgb colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int blueOf(Rgb colour) {
    return static_cast<int>(colour & 0xFF);
}

inline constexpr Rgb kBlack = rgb(0, 0, 0);
inline constexpr Rgb kWhite = rgb(255, 255, 255);
// The face colour of windows, behind pictures that have no white background of their own.
inline constexpr Rgb kFaceColour = rgb(240, 240, 240);

}  // namespace ui
