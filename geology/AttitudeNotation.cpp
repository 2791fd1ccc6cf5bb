/*
 * Converts a plane's attitude between typed notation, degrees and the outcrop tool's radians.
 * Typed texts become an Attitude in degrees, which toolAttitudeOf turns into a strike and a click;
 * dipDirection then recovers the dip side from those two. In the other direction, one set of
 * writers works from the tool's radians and cuts degrees to whole numbers, while another works
 * from plain degrees and keeps fractions. The two kinds of radians, by the tool's decimals and by
 * true pi, differ slightly, so exact comparisons hold only for values made with the tool's
 * constants.
 */
#include "geology/AttitudeNotation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <regex>

#include "numbers/TypedNumbers.h"
#include "sheet/NumberRules.h"

namespace geology {

namespace {

// Only the strike text uses these: the north-west sector ends a little past the full turn, and
// the conversion to degrees takes a finer half turn.
constexpr double kNorthWestEnd = 6.2837;
constexpr double kDegreesHalfTurn = 3.14159;

// Bounds of the compass sectors of the dip letter, eighth turns.
constexpr double kNorthEast = 0.785;
constexpr double kSouthEast = 2.36;
constexpr double kSouthWest = 3.93;
constexpr double kNorthWest = 5.5;

// Flooring comes first, so the rounding that follows has no fraction left to act on: 45.9 gives
// "45".
std::string wholeDegrees(double degrees) {
    return std::to_string(sheet::roundHalfEven<int>(std::floor(degrees)));
}

// fmod keeps the sign of its argument, so a negative angle needs one turn added: -90 gives 270,
// and 360 gives 0.
double turn(double degrees) {
    double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360 : reduced;
}

// Angle between two azimuths, 0 to 180.
double apart(double a, double b) {
    // The way round that passes north may be the shorter one: 350 and 10 differ by 340, which
    // gives 20.
    double d = turn(a - b);
    return d > 180 ? 360 - d : d;
}

// Only these eight spellings count. The dip pattern lets through pairs such as "NN" or "EN", and
// the empty result here is what makes parseAttitude refuse them.
std::optional<double> compassPoint(const std::string& letters) {
    static const std::pair<const char*, double> kPoints[] = {{"N", 0},    {"NE", 45}, {"E", 90},
                                                             {"SE", 135}, {"S", 180}, {"SW", 225},
                                                             {"W", 270},  {"NW", 315}};
    for (auto [name, azimuth] : kPoints) {
        if (letters == name) {
            return azimuth;
        }
    }
    return std::nullopt;
}

// The degrees a pattern matched; digits beyond the range of a double read as more than any angle,
// so that the range check refuses them with its message.
double matchedDegrees(const std::ssub_match& digits) {
    return numbers::readDecimal(digits.str()).value_or(std::numeric_limits<double>::infinity());
}

double strikeAzimuth(const std::string& text, const std::string& name) {
    // The two degree marks are alternatives in a group, not a character class, because in UTF-8
    // each takes several bytes and the pattern matches byte by byte.
    static const std::regex kQuadrant(R"(([NS])(\d+(?:\.\d+)?)(?:°|ﾟ)?([EW]))");
    static const std::regex kAzimuth(R"((\d+(?:\.\d+)?)(?:°|ﾟ)?)");
    std::smatch match;
    if (text == "NS") {
        return 0;
    }
    if (text == "EW") {
        return 90;
    }
    // A quadrant angle above 90 falls through to the azimuth pattern, which takes no letters, and
    // so ends in the error below. S40E gives 140, S40W gives 220 and N30W gives 330.
    if (std::regex_match(text, match, kQuadrant) && matchedDegrees(match[2]) <= 90) {
        double angle = matchedDegrees(match[2]);
        bool north = match[1] == "N", east = match[3] == "E";
        return north ? (east ? angle : turn(-angle)) : (east ? 180 - angle : 180 + angle);
    }
    if (std::regex_match(text, match, kAzimuth) && matchedDegrees(match[1]) <= 360) {
        return turn(matchedDegrees(match[1]));
    }
    throw NotationError(name + " wants a bearing such as N18E or an azimuth such as 018, not '" +
                        text + "'");
}

}  // namespace

// Without a format, to_chars picks the shortest text that reads back exactly. That is at most 24
// characters for a double, so the buffer suffices and the error needs no check. It writes no
// terminating zero, hence the string built from both ends.
std::string shortestDecimal(double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// This uses true pi, so the tool's kHalfTurn comes out as about 179.995 and not 180.
double azimuthDegrees(double radians) {
    double d = std::fmod(radians * 180 / std::numbers::pi, 360.0);
    return d < 0 ? d + 360 : d;
}

// The axes are matched by exact equality and the sectors are open intervals between them. Halfway
// to east, 0.785375 x 180 / 3.14159 is 44.9987, which is cut down to "N44ﾟE"; the uncut angle is
// returned beside the text.
StrikeText strikeText(double s) {
    if (s == kQuarterTurn || s == kThreeQuarterTurns) {
        return {"EW", std::nullopt};
    }
    auto sector = [](const char* from, double degrees, const char* to) {
        return StrikeText{from + wholeDegrees(degrees) + to, degrees};
    };
    if (s > 0 && s < kQuarterTurn) {
        return sector("N", s * 180 / kDegreesHalfTurn, "ﾟE");
    }
    if (s > kQuarterTurn && s < kHalfTurn) {
        return sector("S", (kHalfTurn - s) * 180 / kDegreesHalfTurn, "ﾟE");
    }
    if (s > kHalfTurn && s < kThreeQuarterTurns) {
        return sector("S", (s - kHalfTurn) * 180 / kDegreesHalfTurn, "ﾟW");
    }
    if (s > kThreeQuarterTurns && s < kNorthWestEnd) {
        return sector("N", (kNorthWestEnd - s) * 180 / kDegreesHalfTurn, "ﾟW");
    }
    // Reached by exactly 0, by exactly kHalfTurn, and by values below 0 or from kNorthWestEnd up.
    return {"NS", std::nullopt};
}

double dipDirection(double s, double d) {
    if (s > 0 && s < kHalfTurn) {
        return d - s > 0 && d - s < kHalfTurn ? s + kQuarterTurn : s + kThreeQuarterTurns;
    }
    if (s > kHalfTurn && s < kFullTurn) {
        return s - kHalfTurn < d && d < s ? s - kQuarterTurn : s + kQuarterTurn;
    }
    // The strike runs north-south here, so only the half of the compass decides: a click in the
    // western half means west, otherwise east.
    return d > kHalfTurn ? kThreeQuarterTurns : kQuarterTurn;
}

std::string dipLetter(double dipAzimuth) {
    // One turn off is enough for what dipDirection returns for a strike within one turn, since
    // that stays below one and a quarter turns. Each sector holds its lower bound.
    double a = dipAzimuth >= kFullTurn ? dipAzimuth - kFullTurn : dipAzimuth;
    if (a < kNorthEast || a >= kNorthWest) {
        return "ﾟN";
    }
    if (a < kSouthEast) {
        return "ﾟE";
    }
    if (a < kSouthWest) {
        return "ﾟS";
    }
    return "ﾟW";
}

std::string dipText(std::int16_t dipAngle, double dipAzimuth) {
    return dipAngle != 0 ? std::to_string(dipAngle) + dipLetter(dipAzimuth) : kLevelDip;
}

std::string shownDipText(std::int16_t dipAngle, double dipAzimuth) {
    return dipAngle != 0 ? dipText(dipAngle, dipAzimuth) : wording::translate("viewer", kLevelDip);
}

// The level case tests the unrounded dip, so a dip of 0.3 keeps its own strike although its
// whole-degree angle is 0.
ToolAttitude toolAttitudeOfDip(double dipAzimuthDegrees, double dipDegrees) {
    const auto dip =
        std::clamp<std::int16_t>(sheet::roundHalfEven<std::int16_t>(dipDegrees), 0, 90);
    if (dipDegrees == 0) {
        return {kQuarterTurn, kHalfTurn, dip};
    }
    // Adding 270 instead of subtracting 90 keeps fmod's argument positive for azimuths from 0: 45
    // gives 315.
    const double strike = std::fmod(dipAzimuthDegrees + 270, 360);
    return {strike * std::numbers::pi / 180, dipAzimuthDegrees * std::numbers::pi / 180, dip};
}

// A direction (0 to 360 degrees) as the tool's mouse gives it: east and west its own quarter
// turns, as a point exactly on the reference row gives them; elsewhere the arc tangent of the
// mouse's offset, put into its quadrant with the tool's own half and full turns.
double toolRadians(double degrees) {
    if (degrees == 90) {
        return kQuarterTurn;
    }
    if (degrees == 270) {
        return kThreeQuarterTurns;
    }
    const double radians = degrees * std::numbers::pi / 180;
    if (degrees < 90) {
        return radians;
    }
    // Shifts the angle by the gap between pi and the tool's half turn, so 180 comes to 3.1415 and
    // not 3.14159. The last return does the same with the full turn.
    if (degrees < 270) {
        return radians - std::numbers::pi + kHalfTurn;
    }
    return radians - 2 * std::numbers::pi + kFullTurn;
}

AttitudeTexts foundPlaneTexts(double dipAzimuthDegrees, double dipDegrees) {
    if (dipDegrees == 0) {
        return {strikeText(kQuarterTurn).text, kLevelDip};
    }
    // The tool's radians serve only to choose the letter; both figures are written from the
    // degrees.
    const ToolAttitude tool = toolAttitudeOfDip(dipAzimuthDegrees, dipDegrees);
    auto tenths = [](double degrees) { return std::round(degrees * 10) / 10; };
    // Rounding comes before the quadrant is chosen, so a strike of 359.96 becomes 360 and reads
    // "NS", not "N0ﾟW".
    return {quadrantStrike(tenths(rightHandStrike(dipAzimuthDegrees))),
            shortestDecimal(tenths(dipDegrees)) +
                dipLetter(dipDirection(tool.strikeAzimuth, tool.clickAzimuth))};
}

AttitudeTexts groundTexts(double dipDirection, double dipDegrees) {
    auto tenths = [](double degrees) { return std::round(degrees * 10) / 10; };
    return {quadrantStrike(tenths(rightHandStrike(dipDirection)), "°"),
            quadrantDip(tenths(dipDegrees), tenths(dipDirection))};
}

// The cast cuts off a fraction of the dip, 30.7 to 30, where toolAttitudeOfDip rounds.
ToolAttitude toolAttitudeOf(const Attitude& attitude) {
    return {toolRadians(attitude.strike), toolRadians(attitude.dipDirection),
            static_cast<std::int16_t>(attitude.dip)};
}

Attitude parseAttitude(std::string_view strikeView, std::string_view dipView,
                       const AttitudeNames& names) {
    // The match results point into these strings, so the copies must outlive every use of them.
    const std::string strike(strikeView), dip(dipView);
    const double s = strikeAzimuth(strike, names.strike);
    static const std::regex kDip(
        R"((\d{1,2}(?:\.\d+)?)(?:°|ﾟ)?(?:([NESW]{1,2})|/(\d+(?:\.\d+)?))?)");
    std::smatch match;
    // The pattern admits at most two digits before the point, so 100 already fails it; the range
    // check catches 90.5 to 99.
    if (!std::regex_match(dip, match, kDip) || matchedDegrees(match[1]) > 90) {
        throw NotationError(names.dip +
                            " wants degrees from 0 to 90 and the side, such as 30E or 30/108, "
                            "not '" +
                            dip + "'");
    }
    const double angle = matchedDegrees(match[1]);
    std::optional<double> towards;
    if (match[2].matched) {
        towards = compassPoint(match[2]);
        if (!towards) {
            throw NotationError(names.dip + ": '" + std::string(match[2]) +
                                "' is no compass point");
        }
    } else if (match[3].matched) {
        const double direction = matchedDegrees(match[3]);
        if (direction > 360) {
            throw NotationError(names.dip + " " + dip +
                                ": a dip direction is an azimuth from 0 to 360");
        }
        towards = turn(direction);
    } else if (angle != 0) {
        throw NotationError(names.dip + " " + dip +
                            ": which side does the plane dip to? Say 30E or 30/108");
    }
    const double right = turn(s + 90), left = turn(s - 90);
    // Only a level plane gets here without a side; it takes the right-hand one by convention.
    if (!towards) {
        return {s, right, angle};
    }
    // A direction along the strike is 90 from both normals, as with strike N and dip 30N, so it
    // cannot choose between them.
    if (apart(*towards, right) == apart(*towards, left)) {
        throw NotationError(names.dip + " " + dip + ": the side lies along the strike " + strike +
                            ", not on one side of it");
    }
    // For N18E the normals are 108 and 288. "30E" is 18 from the first and 162 from the second, so
    // the dip direction is 108, not 90. "30/120" picks the same side but is 12 off, beyond the one
    // degree allowed.
    const double side = apart(*towards, right) < apart(*towards, left) ? right : left;
    // A side named by a compass point may lie anywhere within the eighth of the compass around
    // the dip direction; an azimuth must be the dip direction, give or take a notebook's degree.
    // Beyond that the two say different planes, and neither is the one meant for certain.
    const double off = apart(*towards, side);
    const double allowed = match[3].matched ? 1 : 45;
    if (off > allowed) {
        throw NotationError(names.strike + " " + strike + " and " + names.dip + " " + dip +
                            " say two planes: " + strike + " dips towards " +
                            shortestDecimal(side) + "°, " + dip + " towards " +
                            shortestDecimal(*towards) + "°, " + shortestDecimal(off) +
                            "° apart; make them agree");
    }
    return {s, side, angle};
}

std::string quadrantStrike(double s, std::string_view markView) {
    const std::string mark(markView);
    // Reducing first lets 360 and negative strikes meet the exact tests below. 140 then gives S40E
    // and 300 gives N60W.
    s = turn(s);
    if (s == 0 || s == 180) {
        return "NS";
    }
    if (s == 90 || s == 270) {
        return "EW";
    }
    if (s < 90) {
        return "N" + shortestDecimal(s) + mark + "E";
    }
    if (s < 180) {
        return "S" + shortestDecimal(180 - s) + mark + "E";
    }
    if (s < 270) {
        return "S" + shortestDecimal(s - 180) + mark + "W";
    }
    return "N" + shortestDecimal(360 - s) + mark + "W";
}

std::string quadrantDip(double dip, double direction) {
    const std::string angle = shortestDecimal(dip) + "°";
    if (dip == 0) {
        return angle;
    }
    // A direction rounded up to 360 becomes 0 here; left at 360 it would give index 4, past the
    // end of both tables.
    direction = turn(direction);
    static const char* const kPoints[] = {"N", "E", "S", "W"};
    static const char* const kQuadrants[] = {"NE", "SE", "SW", "NW"};
    // 108 / 90 cuts down to 1, and 108 is not 90, so the letters are "SE"; exactly 90 gives "E".
    const int quarter = static_cast<int>(direction / 90);
    return angle + (direction == quarter * 90.0 ? kPoints[quarter] : kQuadrants[quarter]);
}

double rightHandStrike(double dipDirection) {
    return turn(dipDirection - 90);
}

}  // namespace geology
