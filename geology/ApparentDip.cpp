#include "geology/ApparentDip.h"

#include <cmath>
#include <numbers>

namespace geology {

double apparentDip(double trueDip, double dipAzimuth, double sectionAzimuth) {
    if (trueDip >= 90) {
        return 90;
    }
    constexpr double kRadian = std::numbers::pi / 180;
    const double across = std::abs(std::cos((sectionAzimuth - dipAzimuth) * kRadian));
    return std::atan(std::tan(trueDip * kRadian) * across) / kRadian;
}

}  // namespace geology
