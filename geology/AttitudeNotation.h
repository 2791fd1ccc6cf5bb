#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "wording/Translation.h"

namespace geology {

// How a plane's attitude is written, both ways: read from what a geologist types, and written as
// the strike and dip boxes show it.

// The outcrop tool's angles are radians clockwise from map north (up on the screen). It works
// with these fixed decimals rather than with pi, and the texts and sectors it shows depend on
// exactly these values.
inline constexpr double kQuarterTurn = 1.57075;
inline constexpr double kHalfTurn = 3.1415;
inline constexpr double kThreeQuarterTurns = 4.71225;
inline constexpr double kFullTurn = 6.283;

// An azimuth in radians as degrees within one turn, 0 to 360.
double azimuthDegrees(double radians);

// The strike box's text for a strike azimuth in the tool's radians: "EW", "NS", or such as
// "N45ﾟE", the degrees cut down to a whole number.
struct StrikeText {
    std::string text;
    std::optional<double> degrees;  // angle from the north or south axis, where the text has one
};
StrikeText strikeText(double strikeAzimuth);

// Dip direction at right angles to the strike, on the side of the strike line where the click
// lies, in the tool's radians. It is not reduced into one turn.
double dipDirection(double strikeAzimuth, double clickAzimuth);

// Compass letter of a dip direction in the tool's radians: "ﾟN", "ﾟE", "ﾟS" or "ﾟW".
std::string dipLetter(double dipAzimuth);

// The dip of a level plane, where an angle and its letter would stand.
inline constexpr const char* kLevelDip = WORDING_NOOP("viewer", "水平");

// The dip as files keep it: "30ﾟE", or kLevelDip for a level plane.
std::string dipText(std::int16_t dipAngle, double dipAzimuth);

// What the dip box shows after a trace: dipText in the reader's language.
std::string shownDipText(std::int16_t dipAngle, double dipAzimuth);

// The outcrop tool's own angles for a plane known otherwise, as if it had been set with the
// mouse: the strike azimuth and the click on the dip side in the tool's radians, and the dip in
// whole degrees. The dip direction follows from the first two by dipDirection.
struct ToolAttitude {
    double strikeAzimuth;
    double clickAzimuth;
    std::int16_t dipAngle;
};

// A plane found from its dip alone, as the three-point construction finds one: the strike a
// quarter turn anticlockwise of the dip direction (east-west for a level plane, one whose dip
// is 0), the click straight down the dip, the dip rounded to whole degrees.
ToolAttitude toolAttitudeOfDip(double dipAzimuthDegrees, double dipDegrees);

// A plane's attitude as a geologist states it, in degrees clockwise from north.
struct Attitude {
    double strike;        // the strike direction, 0 to 360
    double dipDirection;  // at right angles to it, on the side the plane dips to
    double dip;           // degrees, 0 to 90
};

// Thrown for a text that states no attitude; the message names the value by the name given.
struct NotationError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The names by which messages call the two texts, such as the command line's options.
struct AttitudeNames {
    std::string strike = "strike";
    std::string dip = "dip";
};

// The strike: a quadrant bearing such as "N18E" or "S40W" (a degree sign may follow the number),
// "NS" or "EW", or an azimuth such as "018". The dip: the angle with the side it dips to, "30E"
// or "30SW", or with the dip direction's azimuth, "30/108"; a level plane may be "0". The dip
// direction is taken at right angles to the strike, on the side named. A side that contradicts
// the strike (a compass point more than an eighth of the compass, an azimuth more than a degree
// from the strike's normal) is refused. Throws NotationError.
Attitude parseAttitude(std::string_view strike, std::string_view dip, const AttitudeNames& names);

// What the strike and dip boxes show of a plane found from its dip alone: to a tenth of a
// degree, the strike by the right-hand rule; "EW" and kLevelDip for a level plane. The dip as
// files keep it (shownDipText translates a level plane for the box).
struct AttitudeTexts {
    std::string strike;
    std::string dip;
};
AttitudeTexts foundPlaneTexts(double dipAzimuthDegrees, double dipDegrees);

// A plane found, as files on the ground write it: to a tenth of a degree, the strike by the
// right-hand rule, "N18.3°E" and "29.7°SE".
AttitudeTexts groundTexts(double dipDirection, double dipDegrees);

// A stated attitude: the strike as stated, the click straight down the dip.
ToolAttitude toolAttitudeOf(const Attitude& attitude);

// A strike azimuth in degrees as the strike box writes one: "NS", "EW", or a quadrant bearing
// such as "N18ﾟE" with the angle as given ("N18.5ﾟE" for a fraction). Files on the ground write
// the degree sign instead: "N18°E".
std::string quadrantStrike(double strikeDegrees, std::string_view mark = "ﾟ");

// A dip as files on the ground write it: the angle and the quadrant it dips to, "30°SE", or the
// compass point it dips straight to, "30°E"; "0°" for a level plane.
std::string quadrantDip(double dipDegrees, double dipDirection);

// The strike by the right-hand rule: the dip direction less a quarter turn, 0 to 360.
double rightHandStrike(double dipDirection);

// The shortest decimal that reads back as the value: 18 for a whole angle, 18.5 for a fraction.
std::string shortestDecimal(double value);

}  // namespace geology
