/*
 * Converts mouse positions into azimuths and dip angles for the outcrop tool. Rows grow downwards,
 * so north is the smaller y.
 */
#include "viewer/OutcropGeometry.h"

#include <algorithm>
#include <cmath>

#include "geology/AttitudeNotation.h"
#include "sheet/NumberRules.h"

namespace viewer {

using geology::kFullTurn;
using geology::kHalfTurn;
using geology::kQuarterTurn;
using geology::kThreeQuarterTurns;

std::optional<double> azimuthFromReference(double x, double y, double rx, double ry) {
    if (y == ry && x > rx) {
        return kQuarterTurn;
    }
    if (y == ry && x < rx) {
        return kThreeQuarterTurns;
    }
    // Tested before the north-west case so that due north gives 0, not a full turn.
    if (x >= rx && y < ry) {
        return std::atan((x - rx) / (ry - y));
    }
    if (y > ry) {
        // For (10, 10) seen from (0, 0), atan gives -45 degrees, and the half turn makes it 135.
        return std::atan((x - rx) / (ry - y)) + kHalfTurn;
    }
    if (x <= rx && y < ry) {
        return std::atan((x - rx) / (ry - y)) + kFullTurn;
    }
    return std::nullopt;
}

std::int16_t dipAngleFromRow(double y) {
    // Row 95 gives 45; rows outside 50 to 140 stop at 0 or 90.
    return std::clamp<std::int16_t>(sheet::roundHalfEven<std::int16_t>(y - 50), 0, 90);
}

}  // namespace viewer
