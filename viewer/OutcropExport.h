#pragma once

#include <string>

#include "geo/MapPlacement.h"
#include "geo/OutcropGeoJson.h"
#include "viewer/ViewerState.h"

namespace viewer {

// The traced plane as the window holds it, for the vector formats of the outcrop line: the
// cells it inverted (ground at or above the plane), and the plane as its boxes show it.
geo::PlaneDifference planeDifferenceOf(const ViewerState& s);
geo::PlaneAttributes planeAttributesOf(const ViewerState& s);

// The areas of the beds of the sequence laid on the plane, none while there is none.
std::vector<geo::BedArea> bedAreasOf(const ViewerState& s);

// The trace as GeoJSON, with the beds' areas, for the window's save and memtool alike.
std::string traceGeoJson(const ViewerState& s, const geo::MapPlacement& placement);

}  // namespace viewer
