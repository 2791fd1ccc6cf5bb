/*
 * Converts the window's traced plane and beds into the shapes and attributes of the vector
 * formats. traceGeoJson joins the other functions' results with the sheet's placement.
 */
#include "viewer/OutcropExport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "viewer/BedCells.h"
#include "viewer/OutcropGeometry.h"

namespace viewer {

namespace {

double degrees(double radians) {
    // fmod keeps the sign, so a negative angle needs a full turn added: -90 becomes 270, and 450
    // becomes 90.
    double d = std::fmod(radians * 180 / std::numbers::pi, 360.0);
    return d < 0 ? d + 360 : d;
}

}  // namespace

geo::PlaneDifference planeDifferenceOf(const ViewerState& s) {
    // The lambdas hold the state by reference, so it must outlive their use.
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

std::vector<geo::BedArea> bedAreasOf(const ViewerState& s) {
    std::vector<geo::BedArea> areas;
    double near = 0;
    int bed = 1;
    for (double face : geology::faceDistances(s.beds)) {
        // The region walk takes the cells "above the plane": here exactly the bed's cells.
        geo::PlaneDifference cells([&](int c, int r) { return s.elevation.at(c, r); },
                                   [&](int c, int r) {
                                       // Cells of the bed get a plane at ground level, difference
                                       // 0, which counts as above; the others get one a metre
                                       // higher, difference -1.
                                       return s.elevation.at(c, r) +
                                              (bedOfCell(s, c, r) == bed ? 0.0 : 1.0);
                                   });
        // Distances from the plane become heights at the reference point: a face at 10 with a
        // factor of 0.5 lies 20 above refHeight. Min and max keep the lower height first when
        // distances are negative.
        areas.push_back({bed, s.refHeight + std::min(near, face) / s.cosDipFactor,
                         s.refHeight + std::max(near, face) / s.cosDipFactor,
                         geo::regionsAbovePlane(cells)});
        // The next bed starts where this one ends; the first starts at the plane itself.
        near = face;
        ++bed;
    }
    return areas;
}

std::string traceGeoJson(const ViewerState& s, const geo::MapPlacement& placement) {
    return geo::outcropGeoJson(planeDifferenceOf(s), placement.extent, placement.datum,
                               planeAttributesOf(s), bedAreasOf(s));
}

}  // namespace viewer
