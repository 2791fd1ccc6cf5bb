#pragma once

#include <optional>
#include <string_view>

#include "geology/Plane.h"

namespace geology {

// A point of one contact: where it lies in the frame, and its elevation.
struct ContactPoint {
    FramePoint where;
    double elevation;
};

// The plane through three points of a contact, referred to the first, or none when they fix no
// plane: two of them coincide or all three lie on one line (seen from above; three points on one
// vertical line too). A level plane dips towards 0.
std::optional<Plane> planeThrough(const ContactPoint& a, const ContactPoint& b,
                                  const ContactPoint& c);

// An elevation typed for a point: a finite decimal number of metres, nothing else.
std::optional<double> statedElevation(std::string_view typed);

}  // namespace geology
