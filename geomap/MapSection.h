#pragma once

#include <vector>

#include "geo/OutcropLines.h"
#include "geology/GridFrame.h"
#include "geomap/GeologicalMap.h"
#include "geomap/MapLines.h"
#include "sheet/ElevationGrid.h"

namespace geomap {

// A point of a vertical section: metres along the line from its start, and its height.
struct SectionPoint {
    double distance;
    double height;
};

// A part of the section's plane that lies in one unit and one block: convex, its outline
// anticlockwise with the heights up.
struct SectionPiece {
    std::size_t unit;
    std::vector<SectionPoint> outline;
};

// A straight stretch of a contact or a fault in the section, where it is there.
struct SectionEdge {
    LineKind kind;
    std::size_t index;  // the unit whose base it is, or the fault
    SectionPoint from;
    SectionPoint to;
};

// What a contact or a fault shows in the section: its dip along the line, degrees, falling
// towards the line's end (B) or its start (A).
struct ApparentDipOf {
    LineKind kind;
    std::size_t index;
    double degrees;
    bool towardsEnd;
};

// A vertical section through the map along a straight line of the frame, distances true in the
// frame. The pieces cover the whole rectangle from 0 to `length` and from `low` to `high`, the air
// above the ground included: whoever draws them clips them by the ground.
struct MapSection {
    double length = 0;
    double low = 0;
    double high = 0;
    std::vector<SectionPoint> ground;  // about a sample a cell; no-data samples left out
    std::vector<SectionPiece> pieces;
    std::vector<SectionEdge> edges;
    std::vector<ApparentDipOf> dips;
};

// The section from `from` to `to`, positions of the grid in sheet cells, both on the sheet and
// at least a cell apart. It reaches down below the lowest ground by the ground's relief or a
// quarter of its length, whichever is more, and at least 200 m.
MapSection sectionThrough(const GeologicalMap& map, const sheet::ElevationGrid& ground,
                          const geology::GridFrame& frame, geo::SheetPoint from,
                          geo::SheetPoint to);

}  // namespace geomap
