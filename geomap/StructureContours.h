#pragma once

#include <stdexcept>
#include <vector>

#include "geo/OutcropLines.h"
#include "geology/GridFrame.h"
#include "geomap/GeologicalMap.h"

namespace geomap {

// A line of equal height on a contact: where the contact, as the faults have moved it, lies at
// `height`. On a plane the lines are straight, parallel to its strike and `interval` / tan dip
// apart; a fault moves them with its block.
struct StructureContour {
    double height;
    std::vector<geo::Polyline> lines;  // in sheet cells
};

// The most levels one drawing of structure contours has: enough for a plane dipping 60 degrees
// across a 50 m sheet at 20 m.
inline constexpr int kMostStructureContours = 1000;

// The structure contours of contact k (the base of unit k) at every whole multiple of
// `interval` metres it reaches over the sheet, where the contact is there. Throws
// std::invalid_argument for an interval that is not positive or that makes more than
// kMostStructureContours levels.
std::vector<StructureContour> structureContours(const GeologicalMap& map, std::size_t k,
                                                double interval, const geology::GridFrame& frame);

// The lowest and highest the contact reaches over the sheet, in any of the blocks the faults
// younger than it may have moved it in.
std::pair<double, double> contactRange(const GeologicalMap& map, std::size_t k,
                                       const geology::GridFrame& frame);

}  // namespace geomap
