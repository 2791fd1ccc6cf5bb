#pragma once

#include <cstdint>

#include "geology/Plane.h"
#include "maps/PlaneFigures.h"
#include "sheet/ElevationGrid.h"

namespace maps {

// The plane the outcrop tool traces, as the tool holds it: the reference point in map pixels,
// the strike and the dip direction in the tool's radians, the dip in whole degrees and the
// height the plane has at the reference point.
struct OutcropPlane {
    std::int16_t refX = 0;
    std::int16_t refY = 0;
    double strikeAzimuth = 0;
    double dipAzimuth = 0;
    std::int16_t dipAngle = 0;
    double refHeight = 0;
};

// The ground of the reference cell as the trace takes it: unlike the readout no 1 is added to
// the halved pixel, so pixel 0 or 1 reads column or row 0, outside the sheet, which holds 0.
std::int16_t referenceGround(const sheet::ElevationGrid& ground, int refX, int refY);

// The plane in the frame, through the grid position refX / 2, refY / 2, unrounded.
geology::Plane planeOf(const OutcropPlane& plane, const geology::GridFrame& frame);

// The figures a trace of the plane leaves: the strike line the strike azimuth gives, 18 pixels
// each way, the dip tick and, for a level plane, the level mark.
TracedFigures figuresOf(const OutcropPlane& plane);

}  // namespace maps
