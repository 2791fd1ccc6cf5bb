#pragma once

#include <cstdint>
#include <vector>

#include "sheet/IntervalDivider.h"
#include "sheet/TintRamp.h"

namespace sheet {

// The tint colour of every elevation a sheet's field holds, -1 (no data) to 9999 m, at
// one interval, as the pixel it paints (0xRRGGBB): a map then looks its 40,000 cells up instead
// of working each out. Only for the intervals whose division cannot fail; the drawing works any
// other out cell by cell.
class TintSteps {
  public:
    static constexpr int kLowest = -1;
    static constexpr int kHighest = 9999;

    static bool covers(int interval) {
        return interval >= 1 && interval <= IntervalDivider::kLargestInterval;
    }

    explicit TintSteps(int interval) : interval_(interval) {
        const IntervalDivider divider(interval);
        const TintRampColours& ramp = tintRamp();
        steps_.reserve(kHighest - kLowest + 1);
        for (int metres = kLowest; metres <= kHighest; ++metres) {
            const std::int16_t level = divider.roundedHalfEven(metres);
            const TintColour colour = metres < 0 ? kNoDataTint : tintColour(ramp, level);
            steps_.push_back(
                static_cast<std::uint32_t>(colour.red << 16 | colour.green << 8 | colour.blue));
        }
    }

    int interval() const { return interval_; }
    bool holds(int metres) const { return metres >= kLowest && metres <= kHighest; }
    std::uint32_t at(int metres) const {
        return steps_[static_cast<std::size_t>(metres - kLowest)];
    }

  private:
    int interval_;
    std::vector<std::uint32_t> steps_;
};

}  // namespace sheet
