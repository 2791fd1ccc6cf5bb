#pragma once

#include <cstdint>
#include <optional>

namespace viewer {

// The outcrop tool's geometry of the mouse on the map, in the tool's radians clockwise from map
// north and its fixed decimals (geology/AttitudeNotation.h).

// Azimuth of the point (x, y) seen from (rx, ry); nothing for the point itself, where the caller
// keeps the azimuth it had.
std::optional<double> azimuthFromReference(double x, double y, double rx, double ry);

// Dip in whole degrees from the map row the mouse is on: row 50 is level, row 140 vertical.
std::int16_t dipAngleFromRow(double y);

}  // namespace viewer
