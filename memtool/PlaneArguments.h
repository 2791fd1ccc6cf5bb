#pragma once

#include <string>

namespace memtool {

// A plane as a geologist writes it, in degrees clockwise from north.
struct PlaneInNumbers {
    double strikeAzimuth;  // the strike direction, 0 to 360
    double dipAzimuth;     // at right angles to it, on the side the plane dips to
    int dipAngle;          // whole degrees, 0 to 90, as the window takes it
};

// `--strike`: a quadrant bearing such as "N18E" or "S40W" (a degree sign may follow the
// number), "NS" or "EW", or an azimuth such as "018". `--dip`: the angle with the side it dips
// to, "30E" or "30SW", or with the dip direction's azimuth, "30/108"; a level plane may be
// "0". The dip direction is taken at right angles to the strike, on the side named. Throws
// UsageError for anything else.
PlaneInNumbers parsePlane(const std::string& strike, const std::string& dip);

}  // namespace memtool
