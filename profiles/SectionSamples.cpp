#include "profiles/SectionSamples.h"

namespace profiles {

std::vector<SectionSample> sectionSamples(const SectionLine& line,
                                          const sheet::ElevationGrid& ground,
                                          const geology::PlaneHeights& plane,
                                          double cellSpacingMetres) {
    std::vector<SectionSample> samples;
    const double length = lineLength(line, cellSpacingMetres);
    for (int i = 0; i < line.sampleCount; ++i) {
        const SampleCell cell = sampleCell(line, i);
        const std::int16_t g = ground.at(cell.column, cell.row);
        const double p = plane.at(cell.column, cell.row);
        samples.push_back({cell, length * i / line.sampleCount, g < 0 ? 0 : g, g < 0,
                           p < 0 ? 0 : p});
    }
    return samples;
}

}  // namespace profiles
