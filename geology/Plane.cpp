/*
 * Builds a plane from a reference point, its height and its dip, with the outcrop tool's fixed
 * decimals or with true pi. The row and column factors carry the sine of the dip, not its tangent,
 * so they become slopes only when divided by cosDipFactor_.
 */
#include "geology/Plane.h"

#include <cmath>
#include <numbers>

#include "geology/AttitudeNotation.h"

namespace geology {

namespace {

double withinOneTurn(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

Plane Plane::ofOutcropTool(FramePoint reference, double refHeight, double dipAzimuth,
                           int dipAngle) {
    Plane plane;
    plane.reference_ = reference;
    plane.refHeight_ = refHeight;
    const double dip = dipAngle * kHalfTurn / 180;
    // The quarter-turn shifts stand for -cos and sin of the azimuth and for the sine of the dip,
    // matching ofAttitude but for the tool's rounded constants.
    plane.rowFactor_ = std::sin(dipAzimuth - kQuarterTurn) * std::cos(kQuarterTurn - dip);
    plane.colFactor_ = std::cos(dipAzimuth - kQuarterTurn) * std::cos(kQuarterTurn - dip);
    plane.cosDipFactor_ = std::sin(kQuarterTurn - dip);
    if (plane.cosDipFactor_ == 0) {
        plane.cosDipFactor_ = 0.001;  // a vertical plane, made merely very steep
    }
    plane.dipAzimuthDegrees_ = azimuthDegrees(dipAzimuth);
    plane.dipDegrees_ = dipAngle;
    return plane;
}

Plane Plane::ofAttitude(FramePoint reference, double refHeight, double dipAzimuthDegrees,
                        double dipDegrees) {
    Plane plane;
    plane.reference_ = reference;
    plane.refHeight_ = refHeight;
    constexpr double kRadian = std::numbers::pi / 180;
    const double a = dipAzimuthDegrees * kRadian, dip = dipDegrees * kRadian;
    // Northward the plane falls where it dips north, eastward where it dips east.
    plane.rowFactor_ = -std::cos(a) * std::sin(dip);
    // Azimuth 90 and dip 30 give a column factor of 0.5 and a row factor of nearly 0.
    plane.colFactor_ = std::sin(a) * std::sin(dip);
    plane.cosDipFactor_ = std::cos(dip);
    plane.dipAzimuthDegrees_ = withinOneTurn(dipAzimuthDegrees);
    plane.dipDegrees_ = dipDegrees;
    return plane;
}

}  // namespace geology
