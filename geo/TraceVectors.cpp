#include "geo/TraceVectors.h"

#include <algorithm>

namespace geo {

PlaneDifference planeDifferenceOf(const geology::TracedPlane& plane) {
    return faceDifference(plane, 0);
}

PlaneDifference faceDifference(const geology::TracedPlane& plane, double face) {
    const double rise = face / plane.cosDip;
    return PlaneDifference([&](int c, int r) { return plane.ground.at(c, r); },
                           [&](int c, int r) { return plane.heights.at(c, r) + rise; });
}

std::vector<BedArea> bedAreasOf(const geology::TracedPlane& traced,
                                const geology::BedSequence& beds,
                                std::optional<double> referenceHeight) {
    auto faceValue = [&](double face) {
        return referenceHeight ? *referenceHeight + face / traced.cosDip : face;
    };
    std::vector<BedArea> areas;
    double near = 0;
    int bed = 1;
    for (double face : geology::faceDistances(beds)) {
        // The region walk takes the cells "above the plane": here exactly the bed's cells.
        PlaneDifference cells([&](int c, int r) { return traced.ground.at(c, r); },
                              [&](int c, int r) {
                                  return traced.ground.at(c, r) +
                                         (traced.bedOf(beds, c, r) == bed ? 0.0 : 1.0);
                              });
        areas.push_back({bed, faceValue(std::min(near, face)), faceValue(std::max(near, face)),
                         regionsAbovePlane(cells)});
        near = face;
        ++bed;
    }
    return areas;
}

PlaneAttributes attributesOf(const geology::Plane& plane, std::string strikeText,
                             std::string dipText, double strikeAzimuthDegrees, int referenceX,
                             int referenceY) {
    return {std::move(strikeText),
            std::move(dipText),
            strikeAzimuthDegrees,
            plane.dipAzimuthDegrees(),
            static_cast<int>(plane.dipDegrees()),
            referenceX,
            referenceY,
            plane.refHeight()};
}

std::string traceGeoJson(const geology::TracedPlane& traced, const geology::BedSequence& beds,
                         const PlaneAttributes& attributes, const MapPlacement& placement,
                         bool bedsAlongNormal) {
    return outcropGeoJson(
        planeDifferenceOf(traced), placement.extent, placement.datum, attributes,
        bedAreasOf(traced, beds,
                   bedsAlongNormal ? std::nullopt : std::optional(attributes.referenceHeight)));
}

}  // namespace geo
