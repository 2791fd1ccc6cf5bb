/*
 * Turns a traced plane and the beds laid on it into lines and areas for the vector formats. The
 * ground is set against the plane's heights as a PlaneDifference, from which the outcrop lines and
 * the regions above the plane are walked; each bed's area comes from the same region walk over a
 * difference made up for that bed. The results go either into one GeoJSON text or into TraceLayers
 * for the layer writers.
 */
#include "geo/TraceVectors.h"

#include <algorithm>

namespace geo {

PlaneDifference planeDifferenceOf(const geology::TracedPlane& plane) {
    return faceDifference(plane, 0);
}

PlaneDifference faceDifference(const geology::TracedPlane& plane, double face) {
    // The face's distance is along the normal, the heights are vertical: at a dip of 60° the
    // cosine is 0.5, so a face 10 m away lies 20 m higher. The dip must be less than 90°.
    const double rise = face / plane.cosDip;
    return PlaneDifference([&](int c, int r) { return plane.ground.at(c, r); },
                           [&](int c, int r) { return plane.heights.at(c, r) + rise; });
}

std::vector<BedArea> bedAreasOf(const geology::TracedPlane& traced,
                                const geology::BedSequence& beds,
                                std::optional<double> referenceHeight) {
    auto faceValue = [&](double face) {
        // With a reference height of 100 m and a dip of 60°, a face 10 m from the plane gives 120;
        // without the height it gives 10.
        return referenceHeight ? *referenceHeight + face / traced.cosDip : face;
    };
    std::vector<BedArea> areas;
    // Bed 1 starts on the plane itself, at distance 0; each later bed starts at the face where the
    // one before it ended.
    double near = 0;
    int bed = 1;
    for (double face : geology::faceDistances(beds)) {
        // The region walk takes the cells "above the plane": here exactly the bed's cells.
        PlaneDifference cells([&](int c, int r) { return traced.ground.at(c, r); },
                              [&](int c, int r) {
                                  // For a cell of the bed the made-up plane is level with the
                                  // ground, which counts as above; for any other it is 1 m higher,
                                  // which leaves the cell out.
                                  return traced.ground.at(c, r) +
                                         (traced.bedOf(beds, c, r) == bed ? 0.0 : 1.0);
                              });
        // Base stays below top whichever way the distances run: faces at -5 and -12 give bed 2 a
        // base of -12 and a top of -5.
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
                         const PlaneAttributes& attributes, const MapPlacement& placement) {
    return outcropGeoJson(planeDifferenceOf(traced), placement.extent, placement.datum, attributes,
                          bedAreasOf(traced, beds, attributes.referenceHeight));
}

TraceLayers traceLayersOf(const PlaneDifference& difference, const std::vector<BedArea>& beds,
                          Properties properties) {
    TraceLayers layers{std::move(properties),
                       std::nullopt,
                       traceOutcropLines(difference),
                       regionsAbovePlane(difference),
                       {}};
    for (const BedArea& bed : beds) {
        // The bed number is stored as std::int64_t so that the writers give it a whole-number
        // type.
        layers.beds.push_back(
            {{{"bed", std::int64_t{bed.bed}}, {"base", bed.base}, {"top", bed.top}}, bed.polygons});
    }
    return layers;
}

TraceLayers traceLayersOf(const geology::TracedPlane& traced, const geology::BedSequence& beds,
                          Properties properties, SheetPoint reference) {
    // No reference height is passed, so base and top are distances along the normal, unlike the
    // elevations in traceGeoJson.
    TraceLayers layers = traceLayersOf(
        planeDifferenceOf(traced), bedAreasOf(traced, beds, std::nullopt), std::move(properties));
    layers.reference = reference;
    return layers;
}

}  // namespace geo
