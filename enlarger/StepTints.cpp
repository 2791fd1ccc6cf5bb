/*
 * Fills a table of tints once, in the constructor, with the same calculation that serves
 * elevations outside it, so both paths agree.
 */
#include "enlarger/StepTints.h"

#include "sheet/TintRamp.h"

namespace enlarger {

StepTints::StepTints(std::int16_t interval) : interval_(interval), divider_(interval) {
    tints_.reserve(kHighest - kLowest + 1);
    // Ascending from kLowest without gaps, because at() indexes by metres - kLowest: 0 m is entry
    // 1000.
    for (int metres = kLowest; metres <= kHighest; ++metres) {
        tints_.push_back(worked(metres));
    }
}

StepTints::Tint StepTints::worked(std::int32_t metres) const {
    const std::int16_t step = divider_.roundedHalfEven(metres);
    const sheet::TintColour colour = sheet::tintColour(sheet::tintRamp(), step);
    return {step, ui::rgb(colour.red, colour.green, colour.blue)};
}

}  // namespace enlarger
