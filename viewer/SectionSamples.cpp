/*
 * Rebuilds the samples of the section last drawn from the line's extent and the heights that prof
 * stored in the state.
 */
#include "viewer/SectionSamples.h"

#include <cmath>

#include "sheet/NumberRules.h"

namespace viewer {

SampleCell sectionSampleCell(int pressX, int pressY, std::int32_t halfDx, std::int32_t halfDy,
                             std::int32_t sampleCount, int i) {
    // Pixels are halved to cells first: from pixel 100 with halfDx 50 and 50 samples, sample 10
    // falls on column 60.
    return {
        sheet::roundHalfEven<int>(pressX / 2.0 + static_cast<double>(i) * halfDx / sampleCount),
        sheet::roundHalfEven<int>(pressY / 2.0 + static_cast<double>(i) * halfDy / sampleCount)};
}

double sectionLength(const ViewerState& s, int cellSpacingMetres) {
    return std::sqrt(static_cast<double>(s.halfDx) * s.halfDx +
                     static_cast<double>(s.halfDy) * s.halfDy) *
           cellSpacingMetres;
}

std::vector<SectionSample> sectionSamples(const ViewerState& s, int cellSpacingMetres) {
    std::vector<SectionSample> samples;
    const double length = sectionLength(s, cellSpacingMetres);
    // The last sample stops short of the line's end: 250 m in 5 samples gives 0, 50, 100, 150 and
    // 200 m.
    for (int i = 0; i < s.sampleCount; ++i) {
        SampleCell cell =
            sectionSampleCell(s.pressX, s.pressY, s.halfDx, s.halfDy, s.sampleCount, i);
        // prof stored negative ground as 0, so missing data has to be read from the elevation
        // grid.
        samples.push_back(
            {cell, length * i / s.sampleCount, s.sectionHeights[static_cast<std::size_t>(i)],
             s.elevation.at(cell.column, cell.row) < 0, s.planeHeights.at(cell.column, cell.row)});
    }
    return samples;
}

}  // namespace viewer
