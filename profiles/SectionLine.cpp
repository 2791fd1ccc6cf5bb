/*
 * Turns a drag in map pixels into a line counted in cells. sectionLineOf rounds the extent and the
 * sample count once, and the cells and the length are then worked out from those rounded values,
 * not from the release point.
 */
#include "profiles/SectionLine.h"

#include <cmath>

#include "sheet/NumberRules.h"

namespace profiles {

SectionLine sectionLineOf(int pressX, int pressY, int releaseX, int releaseY) {
    SectionLine line;
    line.pressX = pressX;
    line.pressY = pressY;
    // Two pixels make a cell, and halves go to the even number: 5 pixels give 2 cells, 7 give 4.
    line.halfDx = sheet::roundHalfEven<std::int32_t>((releaseX - pressX) / 2.0);
    line.halfDy = sheet::roundHalfEven<std::int32_t>((releaseY - pressY) / 2.0);
    // Squared as doubles, so that a long extent cannot overflow 32 bits. A drag of one pixel has
    // extent 0 and no samples.
    line.sampleCount = sheet::roundHalfEven<std::int32_t>(
        std::sqrt(static_cast<double>(line.halfDx) * line.halfDx +
                  static_cast<double>(line.halfDy) * line.halfDy));
    return line;
}

// `sampleCount` is the divisor and must not be 0. From pixel 100 with `halfDx` 30 and 50 samples,
// sample 25 is in column 50 + 15 = 65.
SampleCell sampleCell(const SectionLine& line, int i) {
    return {sheet::roundHalfEven<int>(line.pressX / 2.0 +
                                      static_cast<double>(i) * line.halfDx / line.sampleCount),
            sheet::roundHalfEven<int>(line.pressY / 2.0 +
                                      static_cast<double>(i) * line.halfDy / line.sampleCount)};
}

double lineLength(const SectionLine& line, double cellSpacingMetres) {
    return std::sqrt(static_cast<double>(line.halfDx) * line.halfDx +
                     static_cast<double>(line.halfDy) * line.halfDy) *
           cellSpacingMetres;
}

}  // namespace profiles
