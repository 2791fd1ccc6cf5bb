#pragma once

#include <string>
#include <vector>

#include "geo/MapPlacement.h"
#include "geo/OutcropGeoJson.h"
#include "geo/OutcropLines.h"
#include "geo/TraceLayers.h"
#include "geology/BedSequence.h"
#include "geology/Plane.h"
#include "geology/TracedPlane.h"

namespace geo {

// The ground against a traced plane, or against one of its faces `face` metres from it along
// its normal, for the vector formats: the cells at or above it are the cells the trace marks.
PlaneDifference planeDifferenceOf(const geology::TracedPlane& plane);
PlaneDifference faceDifference(const geology::TracedPlane& plane, double face);

// The areas of the beds of the sequence laid on the plane, none while there is none. Their base
// and top are the faces' elevations at the plane's reference point when its height is given,
// else the faces' distances from the plane along its normal.
std::vector<BedArea> bedAreasOf(const geology::TracedPlane& traced,
                                const geology::BedSequence& beds,
                                std::optional<double> referenceHeight);

// The attributes every feature of a trace carries: the plane, the strike and dip as written, the
// strike azimuth as it was given (a strike points either way along the plane) and the reference
// point in map pixels.
PlaneAttributes attributesOf(const geology::Plane& plane, std::string strikeText,
                             std::string dipText, double strikeAzimuthDegrees, int referenceX,
                             int referenceY);

// The trace with the beds' areas as one GeoJSON file in the datum's degrees, as the windows'
// own arithmetic has always written it.
std::string traceGeoJson(const geology::TracedPlane& traced, const geology::BedSequence& beds,
                         const PlaneAttributes& attributes, const MapPlacement& placement);

// A trace's layers: the outcrop lines and the ground above the plane of `difference`, and each
// bed's area with its `bed`, `base` and `top` after the properties every feature carries.
TraceLayers traceLayersOf(const PlaneDifference& difference, const std::vector<BedArea>& beds,
                          Properties properties);

// The trace with the beds' areas as layers, the beds' faces along the plane's normal, referred
// to the grid position `reference`.
TraceLayers traceLayersOf(const geology::TracedPlane& traced, const geology::BedSequence& beds,
                          Properties properties, SheetPoint reference);

}  // namespace geo
