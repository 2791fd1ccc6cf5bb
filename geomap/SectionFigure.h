#pragma once

#include <string>

#include "geomap/GeologicalMap.h"
#include "geomap/MapSection.h"

namespace geomap {

struct SectionTexts {
    std::string title;
    std::string start;  // where the line starts (A) and ends (B), as the user gave them
    std::string end;
    double exaggeration = 1;  // vertical : horizontal
};

// The section as an SVG figure with true text: every unit in its colour below the ground, the
// contacts and unconformities as lines, the faults thick with their names, distance and height
// axes whose scales keep the exaggeration true, the two ends named, and a legend of the units,
// youngest first, with the dip each contact and fault shows along the line.
std::string mapSectionSvg(const GeologicalMap& map, const MapSection& section,
                          const SectionTexts& texts);

}  // namespace geomap
