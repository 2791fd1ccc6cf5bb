#pragma once

#include "geo/SectionFigure.h"
#include "viewer/Form1.h"

namespace viewer {

// The section last drawn as a figure's profile: its samples, the plane's heights while a plane
// is in use, the exaggeration of the section window and the ends of the line, by longitude and
// latitude where the sheet's place is known.
geo::SectionProfile sectionProfile(const Form1& form);

}  // namespace viewer
