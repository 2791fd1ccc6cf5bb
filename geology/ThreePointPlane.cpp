#include "geology/ThreePointPlane.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace geology {

std::optional<Plane> planeThrough(const ContactPoint& a, const ContactPoint& b,
                                  const ContactPoint& c) {
    auto east = [](const ContactPoint& p) { return p.where.east; };
    auto north = [](const ContactPoint& p) { return p.where.north; };
    const double ux = east(b) - east(a), uy = north(b) - north(a), uz = b.elevation - a.elevation;
    const double vx = east(c) - east(a), vy = north(c) - north(a), vz = c.elevation - a.elevation;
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
    // The ground falls along the normal's horizontal part.
    double azimuth = horizontal == 0 ? 0 : std::atan2(nx, ny) * 180 / std::numbers::pi;
    return Plane::ofAttitude(a.where, a.elevation, azimuth < 0 ? azimuth + 360 : azimuth,
                             horizontal == 0 ? 0 : dip);
}

std::optional<double> statedElevation(std::string_view typed) {
    double value = 0;
    auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (error != std::errc() || end != typed.data() + typed.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace geology
