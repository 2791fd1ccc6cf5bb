#include "geo/GroundAttitude.h"

#include "geology/ThreePointPlane.h"

namespace geo {

GroundAttitude groundAttitudeOf(const geology::Plane& plane, const geology::GridFrame& laidIn,
                                const GroundFrame& ground) {
    // The heights are linear in the cells and the cells all but linear on the ground, so three
    // far corners fix the plane there.
    auto contact = [&](int column, int row) {
        return geology::ContactPoint{ground.at(column - 0.5, row - 0.5),
                                     plane.heightAt(laidIn.cell(column, row))};
    };
    const std::optional<geology::Plane> found =
        geology::planeThrough(contact(1, 1), contact(200, 1), contact(1, 200));
    if (!found || found->dipDegrees() == 0) {
        return {0, 0};
    }
    return {ground.trueAzimuth(found->dipAzimuthDegrees(), ground.at(100, 100)),
            found->dipDegrees()};
}

}  // namespace geo
