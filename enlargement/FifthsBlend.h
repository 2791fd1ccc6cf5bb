#pragma once

#include <cstdint>

namespace enlargement {

// The bilinear blend of four neighbouring cells at rowFifths and columnFifths fifths (0 to 5) of
// the way from the north-west cell towards its southern and eastern neighbours, rounded half to
// even. Twenty-five times the blend is a whole number, so it is worked out exactly in integers;
// and a multiple of 1/25 never lies half-way between two whole numbers, so the rounding is to the
// nearest one. The cells are elevations of 16 bits.
// The whole number nearest to twentyFiveTimes / 25, which is never half-way.
inline std::int32_t roundedTwentyFifths(std::int32_t twentyFiveTimes) {
    // floor((25 x + 25 / 2) / 25) in whole numbers.
    const std::int32_t numerator = 2 * twentyFiveTimes + 25;
    const std::int32_t quotient = numerator / 50;
    return numerator % 50 < 0 ? quotient - 1 : quotient;
}

inline std::int32_t blendAtFifths(std::int32_t northWest, std::int32_t northEast,
                                  std::int32_t southWest, std::int32_t southEast, int rowFifths,
                                  int columnFifths) {
    const int east = columnFifths;
    const int west = 5 - columnFifths;
    const std::int32_t twentyFiveTimes = (5 - rowFifths) * (west * northWest + east * northEast) +
                                         rowFifths * (west * southWest + east * southEast);
    return roundedTwentyFifths(twentyFiveTimes);
}

}  // namespace enlargement
