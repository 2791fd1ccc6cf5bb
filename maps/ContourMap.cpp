#include "maps/ContourMap.h"

#include "sheet/IntervalDivider.h"

namespace maps {

void findContourBands(const sheet::ElevationGrid& grid, std::int16_t interval,
                      ContourBands& bands) {
    const sheet::IntervalDivider divider(interval);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            std::int16_t e = grid.at(i, j);
            bands.set(i, j,
                      e < 0 ? std::int16_t{-1} : static_cast<std::int16_t>(divider.quotient(e)));
        }
    }
}

void markContourSteps(const ContourBands& band, ContourMarks& marks) {
    for (int i = 1; i <= 200; ++i) {
        const int west = i >= 2;
        const int east = i < 200;
        // A column's cells lie one after another in a grid.
        std::int32_t* red = &marks.at(i, 0);
        // Bitwise operators and arithmetic rather than choices, and the first and last row apart,
        // leave the rows between without a branch, so the compiler can mark several at once.
        auto mark = [&](int j, int north, int south) {
            const int here = band.at(i, j);
            const int northSouth = west & ((north & (here > band.at(i, j - 1))) |
                                           (south & (here > band.at(i, j + 1))));
            const int westEast =
                north & ((west & (here > band.at(i - 1, j))) | (east & (here > band.at(i + 1, j))));
            red[j] = kBlankMark + (kContourMark - kBlankMark) * (northSouth | westEast);
        };
        mark(1, false, true);
        for (int j = 2; j < 200; ++j) {
            mark(j, true, true);
        }
        mark(200, true, false);
    }
}

}  // namespace maps
