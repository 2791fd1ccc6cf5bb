#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/MapPlacement.h"
#include "geo/SectionFigure.h"
#include "profiles/SectionSamples.h"

namespace profiles {

// A section's samples as a figure's profile: the plane's heights only while a plane is in use.
geo::SectionProfile figureProfile(const std::vector<SectionSample>& samples, double length,
                                  bool withPlane);

// An end of the section line for the figure: by longitude and latitude where the sheet's place
// is known, always with its map pixels.
std::string endPointText(int x, int y, const std::optional<geo::MapPlacement>& placement);

}  // namespace profiles
