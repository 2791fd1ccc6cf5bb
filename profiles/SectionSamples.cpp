/*
 * Samples the ground and a traced plane along the section window's line. Both overloads read the
 * same cells through sampleOf and differ only in the distances: one divides up a length based on a
 * single cell spacing, the other measures between points of a frame.
 */
#include "profiles/SectionSamples.h"

#include <cmath>

#include "profiles/GroundSection.h"

namespace profiles {

namespace {

SectionSample sampleOf(const SectionLine& line, int i, const sheet::ElevationGrid& ground,
                       const geology::PlaneHeights& plane, double distance) {
    // Ground and plane are both read at the rounded cell, so the plane's height is the cell's and
    // not that of the exact point on the line, as it is in groundSamples.
    const SampleCell cell = sampleCell(line, i);
    const std::int16_t g = ground.at(cell.column, cell.row);
    return {cell, distance, g < 0 ? 0 : g, g < 0, plane.at(cell.column, cell.row)};
}

}  // namespace

std::vector<SectionSample> sectionSamples(const SectionLine& line,
                                          const sheet::ElevationGrid& ground,
                                          const geology::PlaneHeights& plane,
                                          double cellSpacingMetres) {
    std::vector<SectionSample> samples;
    const double length = lineLength(line, cellSpacingMetres);
    // The end of the line gets no sample: 50 samples over 2000 m stand 40 m apart and the last is
    // at 1960 m. With a count of 0 the loop does not run, so nothing is divided by it.
    for (int i = 0; i < line.sampleCount; ++i) {
        samples.push_back(sampleOf(line, i, ground, plane, length * i / line.sampleCount));
    }
    return samples;
}

std::vector<SectionSample> sectionSamples(const SectionLine& line,
                                          const sheet::ElevationGrid& ground,
                                          const geology::PlaneHeights& plane,
                                          const geology::GridFrame& frame) {
    const GroundLine laid = windowLine(line);
    const geology::FramePoint start = frame.at(laid.fromX, laid.fromY);
    std::vector<SectionSample> samples;
    for (int i = 0; i < line.sampleCount; ++i) {
        const double share = static_cast<double>(i) / line.sampleCount;
        // The distance is taken at the exact point of the line, while sampleOf rounds to a cell
        // for the heights. It is measured straight from the start each time, so rounding errors do
        // not add up along the line.
        const geology::FramePoint here = frame.at(laid.fromX + (laid.toX - laid.fromX) * share,
                                                  laid.fromY + (laid.toY - laid.fromY) * share);
        samples.push_back(sampleOf(line, i, ground, plane,
                                   std::hypot(here.east - start.east, here.north - start.north)));
    }
    return samples;
}

}  // namespace profiles
