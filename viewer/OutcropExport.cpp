#include "OutcropExport.h"

#include <cmath>
#include <numbers>

#include "OutcropGeometry.h"

namespace viewer {

namespace {

double degrees(double radians) {
    double d = std::fmod(radians * 180 / std::numbers::pi, 360.0);
    return d < 0 ? d + 360 : d;
}

}  // namespace

geo::PlaneDifference planeDifferenceOf(const ViewerState& s) {
    return geo::PlaneDifference([&](int c, int r) { return s.elevation.at(c, r); },
                                [&](int c, int r) { return s.planeHeights.at(c, r); });
}

geo::PlaneAttributes planeAttributesOf(const ViewerState& s) {
    return {strikeText(s.strikeAzimuth).text,
            dipText(s.dipAngle, s.dipAzimuth),
            degrees(s.strikeAzimuth),
            degrees(s.dipAzimuth),
            s.dipAngle,
            s.refX,
            s.refY,
            s.refHeight};
}

std::string traceGeoJson(const ViewerState& s, const geo::MapPlacement& placement) {
    return geo::outcropGeoJson(planeDifferenceOf(s), placement.extent, placement.datum,
                               planeAttributesOf(s));
}

}  // namespace viewer
