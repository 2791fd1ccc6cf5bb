#include "geology/ThreePointPlane.h"

#include <cmath>
#include <numbers>

namespace geology {

std::optional<PlaneAttitude> planeThrough(const ContactPoint& a, const ContactPoint& b,
                                          const ContactPoint& c) {
    const double ux = b.east - a.east, uy = b.north - a.north, uz = b.elevation - a.elevation;
    const double vx = c.east - a.east, vy = c.north - a.north, vz = c.elevation - a.elevation;
    // The normal, turned upward; a normal with no upward part is a vertical plane, which three
    // points on the ground fix only when they lie on one line seen from above: none.
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double spanned = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (spanned == 0 || std::abs(nz) <= 1e-9 * spanned) {
        return std::nullopt;
    }
    if (nz < 0) {
        nx = -nx, ny = -ny, nz = -nz;
    }
    const double horizontal = std::hypot(nx, ny);
    const double dip = std::atan2(horizontal, nz) * 180 / std::numbers::pi;
    if (horizontal == 0) {
        return PlaneAttitude{0, 0};
    }
    // The ground falls along the normal's horizontal part.
    double azimuth = std::atan2(nx, ny) * 180 / std::numbers::pi;
    return PlaneAttitude{azimuth < 0 ? azimuth + 360 : azimuth, dip};
}

}  // namespace geology
