#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "wording/Translation.h"

namespace viewer {

// The outcrop tool's angles are radians clockwise from map north (up on the screen). It works
// with these fixed decimals rather than with pi, and the texts and sectors it shows depend on
// exactly these values.
inline constexpr double kQuarterTurn = 1.57075;
inline constexpr double kHalfTurn = 3.1415;
inline constexpr double kThreeQuarterTurns = 4.71225;
inline constexpr double kFullTurn = 6.283;

// Azimuth of the point (x, y) seen from (rx, ry); nothing for the point itself, where the caller
// keeps the azimuth it had.
std::optional<double> azimuthFromReference(double x, double y, double rx, double ry);

struct StrikeText {
    std::string text;               // "EW", "NS", or such as "N45ﾟE"
    std::optional<double> degrees;  // angle from the north or south axis, where the text has one
};
StrikeText strikeText(double strikeAzimuth);

// Dip direction at right angles to the strike, on the side of the strike line where the click
// lies. It is not reduced into one turn.
double dipDirection(double strikeAzimuth, double clickAzimuth);

// Compass letter of a dip direction: "ﾟN", "ﾟE", "ﾟS" or "ﾟW".
std::string dipLetter(double dipAzimuth);

// The dip of a level plane, where an angle and its letter would stand.
inline constexpr const char* kLevelDip = WORDING_NOOP("viewer", "水平");

// The dip as files keep it: "30ﾟE", or kLevelDip for a level plane.
std::string dipText(std::int16_t dipAngle, double dipAzimuth);

// What the dip box shows after a trace: dipText in the reader's language.
std::string shownDipText(std::int16_t dipAngle, double dipAzimuth);

// Dip in whole degrees from the map row the mouse is on: row 50 is level, row 140 vertical.
std::int16_t dipAngleFromRow(double y);

}  // namespace viewer
