#pragma once

#include <cstdint>

namespace profiles {

// A section line dragged on the map, as the section window samples it: from the map pixel where
// the drag started, an extent in cells each way, and one sample a cell of its length.
struct SectionLine {
    int pressX = 0;
    int pressY = 0;
    std::int32_t halfDx = 0;
    std::int32_t halfDy = 0;
    std::int32_t sampleCount = 0;
};

// The line of a drag from (pressX, pressY) to (releaseX, releaseY), map pixels.
SectionLine sectionLineOf(int pressX, int pressY, int releaseX, int releaseY);

// The cell that sample i takes its height from. Unlike the readout no 1 is added: a start at
// pixel 0 samples column 0, outside the sheet, which reads 0.
struct SampleCell {
    int column;
    int row;
};
SampleCell sampleCell(const SectionLine& line, int i);

// The line's length in metres, from its extent in cells.
double lineLength(const SectionLine& line, double cellSpacingMetres);

}  // namespace profiles
