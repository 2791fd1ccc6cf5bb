#include "viewer/OutcropGeometry.h"

#include <algorithm>
#include <cmath>

#include "sheet/NumberRules.h"

namespace viewer {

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

std::string wholeDegrees(double degrees) {
    return std::to_string(sheet::roundHalfEven<int>(std::floor(degrees)));
}

}  // namespace

std::optional<double> azimuthFromReference(double x, double y, double rx, double ry) {
    if (y == ry && x > rx) {
        return kQuarterTurn;
    }
    if (y == ry && x < rx) {
        return kThreeQuarterTurns;
    }
    if (x >= rx && y < ry) {
        return std::atan((x - rx) / (ry - y));
    }
    if (y > ry) {
        return std::atan((x - rx) / (ry - y)) + kHalfTurn;
    }
    if (x <= rx && y < ry) {
        return std::atan((x - rx) / (ry - y)) + kFullTurn;
    }
    return std::nullopt;
}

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
    return {"NS", std::nullopt};
}

double dipDirection(double s, double d) {
    if (s > 0 && s < kHalfTurn) {
        return d - s > 0 && d - s < kHalfTurn ? s + kQuarterTurn : s + kThreeQuarterTurns;
    }
    if (s > kHalfTurn && s < kFullTurn) {
        return s - kHalfTurn < d && d < s ? s - kQuarterTurn : s + kQuarterTurn;
    }
    return d > kHalfTurn ? kThreeQuarterTurns : kQuarterTurn;
}

std::string dipLetter(double dipAzimuth) {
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

std::int16_t dipAngleFromRow(double y) {
    return std::clamp<std::int16_t>(sheet::roundHalfEven<std::int16_t>(y - 50), 0, 90);
}

}  // namespace viewer
