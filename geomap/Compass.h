#pragma once

#include <optional>
#include <string_view>

#include "geomap/MapDocument.h"

namespace geomap {

// The eight points of the compass as azimuths in degrees: "N" 0, "NE" 45, ... "NW" 315; nothing
// for another text.
std::optional<double> compassAzimuth(std::string_view point);

// A pitch as a geologist writes it: the angle down from the strike line and the end of the
// strike line it is measured from, "40E", "40°NE", "0S"; nothing for another text. The distance
// is left at 0.
std::optional<SlipEntry> parsePitch(std::string_view text);
std::string pitchText(const SlipEntry& slip);

// Angle between two azimuths in degrees, 0 to 180.
double anglesApart(double a, double b);

}  // namespace geomap
