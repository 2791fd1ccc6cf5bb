#pragma once

#include "geo/GroundFrame.h"
#include "geology/GridFrame.h"
#include "geology/Plane.h"

namespace geo {

// The attitude on the ground of a plane laid in another frame of the same grid, such as the
// windows' square cells: the plane of the heights it has over the cells, where the cells really
// stand. Degrees from true north at the grid's middle.
struct GroundAttitude {
    double dipDirection;
    double dip;
};
GroundAttitude groundAttitudeOf(const geology::Plane& plane, const geology::GridFrame& laidIn,
                                const GroundFrame& ground);

}  // namespace geo
