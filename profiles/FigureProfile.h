#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/MapPlacement.h"
#include "geo/SectionFigure.h"
#include "geology/BedSequence.h"
#include "profiles/SectionSamples.h"

namespace profiles {

// A section's samples as a figure's profile: the plane's heights only while a plane is in use.
geo::SectionProfile figureProfile(const std::vector<SectionSample>& samples, double length,
                                  bool withPlane);

// Beds laid on the profile's plane, in the colours the window's section gives them: the height
// of each face over every point with a plane, `cosDip` being the cosine the trace divides by, as
// the beds of the map are measured.
void layBeds(geo::SectionProfile& profile, const geology::BedSequence& beds, double cosDip);

// An end of the section line for the figure, in the reader's language: by latitude and
// longitude where the sheet's place is known, always with its map pixels.
std::string endPointText(int x, int y, const std::optional<geo::MapPlacement>& placement);

}  // namespace profiles
