#pragma once

#include <vector>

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
    double plane;  // the plane's height there as the section keeps it: 0 where it is below
};

// The samples of the line over the ground, with the heights of a plane over it (all 0 when no
// plane is traced).
std::vector<SectionSample> sectionSamples(const SectionLine& line,
                                          const sheet::ElevationGrid& ground,
                                          const geology::PlaneHeights& plane,
                                          double cellSpacingMetres);

}  // namespace profiles
