#include "TintRamp.h"

#include <array>

#include "NumberRules.h"

namespace sheet {

namespace {

TintColour computeTintColour(int step) {
    if (step < 0) {
        return kNoDataTint;
    }
    if (step <= 255) {
        return {255 - step, roundHalfEven<int>(255.0 - step / 2.0),
                roundHalfEven<int>(128.0 - step / 2.0)};
    }
    if (step <= 382) {
        return {0, 383 - step, 0};
    }
    return {255, 255, 255};
}

}  // namespace

TintColour tintColour(int step) {
    // Every map looks up 40,000 steps, all of them among these 384.
    static const auto ramp = [] {
        std::array<TintColour, 384> colours{};
        for (int t = 0; t < 384; ++t) {
            colours[static_cast<std::size_t>(t)] = computeTintColour(t);
        }
        return colours;
    }();
    if (step < 0) {
        return kNoDataTint;
    }
    return ramp[static_cast<std::size_t>(step < 383 ? step : 383)];
}

}  // namespace sheet
