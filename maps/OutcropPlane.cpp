/*
 * Converts the outcrop tool's plane, held in map pixels, into grid positions and drawable figures;
 * pixels are halved because a cell is two pixels wide.
 */
#include "maps/OutcropPlane.h"

#include <cmath>

#include "sheet/NumberRules.h"

namespace maps {

std::int16_t referenceGround(const sheet::ElevationGrid& ground, int refX, int refY) {
    // Halves go to the even number: pixel 5 gives 2.5 and reads cell 2, pixel 7 gives 3.5 and
    // reads cell 4.
    return ground.at(sheet::roundHalfEven<int>(refX / 2.0), sheet::roundHalfEven<int>(refY / 2.0));
}

geology::Plane planeOf(const OutcropPlane& plane, const geology::GridFrame& frame) {
    return geology::Plane::ofOutcropTool(frame.at(plane.refX / 2.0, plane.refY / 2.0),
                                         plane.refHeight, plane.dipAzimuth, plane.dipAngle);
}

TracedFigures figuresOf(const OutcropPlane& plane) {
    // Azimuths run clockwise from north, so the sine is the eastward part and the cosine the
    // northward: a strike of 0 gives (0, 18).
    return {plane.refX,
            plane.refY,
            sheet::roundHalfEven<std::int16_t>(std::sin(plane.strikeAzimuth) * 18),
            sheet::roundHalfEven<std::int16_t>(std::cos(plane.strikeAzimuth) * 18),
            plane.dipAzimuth,
            plane.dipAngle == 0};
}

}  // namespace maps
