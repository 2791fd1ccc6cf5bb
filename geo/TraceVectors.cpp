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
                                const geology::BedSequence& beds, double referenceHeight) {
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
        areas.push_back({bed, referenceHeight + std::min(near, face) / traced.cosDip,
                         referenceHeight + std::max(near, face) / traced.cosDip,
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
                         const PlaneAttributes& attributes, const MapPlacement& placement) {
    return outcropGeoJson(planeDifferenceOf(traced), placement.extent, placement.datum, attributes,
                          bedAreasOf(traced, beds, attributes.referenceHeight));
}

Properties propertiesOf(const PlaneAttributes& attributes, const MapPlacement& placement) {
    const GeoExtent& extent = placement.extent;
    return {{"strike", attributes.strike},
            {"dip", attributes.dip},
            {"strike_azimuth", attributes.strikeAzimuth},
            {"dip_azimuth", attributes.dipAzimuth},
            {"dip_angle", std::int64_t{attributes.dipAngle}},
            {"reference_x", std::int64_t{attributes.referenceX}},
            {"reference_y", std::int64_t{attributes.referenceY}},
            {"reference_lon", extent.longitudeAt(attributes.referenceX / 2.0, kSheetCells)},
            {"reference_lat", extent.latitudeAt(attributes.referenceY / 2.0, kSheetCells)},
            {"datum", std::string(nameOf(placement.datum))},
            {"reference_height", attributes.referenceHeight}};
}

TraceLayers traceLayersOf(const PlaneDifference& difference, const std::vector<BedArea>& beds,
                          Properties properties) {
    TraceLayers layers{
        std::move(properties), traceOutcropLines(difference), regionsAbovePlane(difference), {}};
    for (const BedArea& bed : beds) {
        layers.beds.push_back(
            {{{"bed", std::int64_t{bed.bed}}, {"base", bed.base}, {"top", bed.top}}, bed.polygons});
    }
    return layers;
}

TraceLayers traceLayersOf(const geology::TracedPlane& traced, const geology::BedSequence& beds,
                          const PlaneAttributes& attributes, const MapPlacement& placement) {
    return traceLayersOf(planeDifferenceOf(traced),
                         bedAreasOf(traced, beds, attributes.referenceHeight),
                         propertiesOf(attributes, placement));
}

}  // namespace geo
