#pragma once

#include "geology/Plane.h"

namespace geomap {

// A point in the frame: metres east and north, and its height.
struct Point3 {
    double east;
    double north;
    double up;
};

// A plane, or a face parallel to it `offset` metres along its normal, as a boundary of space:
// `side` is at or above 0 on and above it, below 0 below it. For a steep plane "above" is the
// side it dips towards.
struct Surface {
    geology::Plane plane;
    double offset = 0;

    // The distance from the face along the plane's normal, worked from the plane's own factors
    // so that it is 0 exactly where heightAt says: cos dip x (height - plane's height) - offset.
    double side(const Point3& p) const {
        const geology::FramePoint r = plane.reference();
        return plane.cosDipFactor() * (p.up - plane.refHeight()) +
               plane.colFactor() * (p.east - r.east) - plane.rowFactor() * (p.north - r.north) -
               offset;
    }
    double heightAt(geology::FramePoint p) const {
        return plane.heightAt(p) + offset / plane.cosDipFactor();
    }
};

}  // namespace geomap
