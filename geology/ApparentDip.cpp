/*
 * Projects a plane's true dip into a vertical section, as a plain angle or with a sign for the
 * side it goes down to.
 */
#include "geology/ApparentDip.h"

#include <cmath>
#include <numbers>

namespace geology {

namespace {

constexpr double kRadian = std::numbers::pi / 180;

}  // namespace

double apparentDip(double trueDip, double dipAzimuth, double sectionAzimuth) {
    if (trueDip >= 90) {
        return 90;
    }
    // Dip 30 with 60 degrees between the directions: 0.577 x 0.5 = 0.289, so 16.1 degrees.
    const double across = std::abs(std::cos((sectionAzimuth - dipAzimuth) * kRadian));
    return std::atan(std::tan(trueDip * kRadian) * across) / kRadian;
}

double apparentDipAlong(double trueDip, double dipAzimuth, double sectionAzimuth) {
    const double apparent = apparentDip(trueDip, dipAzimuth, sectionAzimuth);
    const bool against = std::cos((sectionAzimuth - dipAzimuth) * kRadian) < 0;
    return against && trueDip < 90 ? -apparent : apparent;
}

}  // namespace geology
