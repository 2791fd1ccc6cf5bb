#pragma once

#include <cstdint>
#include <vector>

#include "sheet/IntervalDivider.h"
#include "ui/Colour.h"

namespace enlarger {

// The tint step and colour of every elevation from -1000 m (a "-9999" field) to 9999 m at one
// interval, worked out once: the overview and the preview then look their 40,000 cells up.
// Blue goes by the step, as the enlarger draws it; an elevation beyond the table is worked out
// on its own by the same rule.
class StepTints {
  public:
    static constexpr int kLowest = -1000;
    static constexpr int kHighest = 9999;

    struct Tint {
        std::int16_t step;
        ui::Rgb colour;
    };

    explicit StepTints(std::int16_t interval);

    std::int16_t interval() const { return interval_; }
    Tint at(std::int32_t metres) const {
        if (metres >= kLowest && metres <= kHighest) [[likely]] {
            return tints_[static_cast<std::size_t>(metres - kLowest)];
        }
        return worked(metres);
    }

  private:
    Tint worked(std::int32_t metres) const;

    std::int16_t interval_;
    sheet::IntervalDivider divider_;
    std::vector<Tint> tints_;
};

}  // namespace enlarger
