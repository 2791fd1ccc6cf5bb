#pragma once

#include <optional>

namespace geology {

// A point of one contact: metres east and north on the sheet, and its elevation.
struct ContactPoint {
    double east;
    double north;
    double elevation;
};

// The plane's attitude in degrees clockwise from north: the direction it dips to, and the dip
// from 0 (level, where the direction means nothing and is 0) to 90.
struct PlaneAttitude {
    double dipAzimuth;
    double dip;
};

// The plane through three points of a contact, or none when they fix no plane: two of them
// coincide or all three lie on one line (seen from above; three points on one vertical line too).
std::optional<PlaneAttitude> planeThrough(const ContactPoint& a, const ContactPoint& b,
                                          const ContactPoint& c);

}  // namespace geology
