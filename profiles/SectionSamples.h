#pragma once

#include <vector>

#include "geology/GridFrame.h"
#include "geology/TracedPlane.h"
#include "profiles/SectionLine.h"
#include "sheet/ElevationGrid.h"

namespace profiles {

// A sample of a section as the section window draws it.
struct SectionSample {
    SampleCell cell;
    double distance;  // metres from the start of the line
    int elevation;    // metres as drawn: cells without data count as 0
    bool noData;
    // The plane's height there as it was traced, below the sea too (the window's own picture
    // draws such a plane at 0 m).
    double plane;
};

// The samples of the line over the ground, with the heights of a plane over it (all 0 when no
// plane is traced), a cell of the line `cellSpacingMetres` long as the window measures it.
std::vector<SectionSample> sectionSamples(const SectionLine& line,
                                          const sheet::ElevationGrid& ground,
                                          const geology::PlaneHeights& plane,
                                          double cellSpacingMetres);

// The same samples, their distances measured in `frame` along the window's line laid on the
// cells it samples (profiles::windowLine).
std::vector<SectionSample> sectionSamples(const SectionLine& line,
                                          const sheet::ElevationGrid& ground,
                                          const geology::PlaneHeights& plane,
                                          const geology::GridFrame& frame);

}  // namespace profiles
