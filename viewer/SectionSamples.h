#pragma once

#include <cstdint>

namespace viewer {

// The cell that sample i of a section takes its height from, for a line that starts at the
// map pixel (pressX, pressY) and spans (halfDx, halfDy) cells in sampleCount samples. Unlike the
// readout no 1 is added: a start at pixel 0 samples column 0, outside the sheet, which reads 0.
struct SampleCell {
    int column;
    int row;
};
SampleCell sectionSampleCell(int pressX, int pressY, std::int32_t halfDx, std::int32_t halfDy,
                             std::int32_t sampleCount, int i);

}  // namespace viewer
