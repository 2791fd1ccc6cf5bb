#pragma once

#include <cstdint>
#include <vector>

#include "viewer/ViewerState.h"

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

// The samples of the section last drawn, as the section window draws them.
struct SectionSample {
    SampleCell cell;
    double distance;  // metres from the start of the line
    int elevation;    // metres as drawn: cells without data count as 0
    bool noData;
    double plane;  // the plane's height there, as the bars are split by it
};
// The length of the section's line in metres, from its extent in cells.
double sectionLength(const ViewerState& s, int cellSpacingMetres);
std::vector<SectionSample> sectionSamples(const ViewerState& s, int cellSpacingMetres);

}  // namespace viewer
