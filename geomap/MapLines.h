#pragma once

#include <vector>

#include "geo/GroundFrame.h"
#include "geo/OutcropLines.h"
#include "geomap/GeologicalMap.h"
#include "geomap/MapCells.h"

namespace geomap {

enum class LineKind { contact, unconformity, fault };

// Where a contact or a fault meets the ground, in sheet cells: a contact only where it is there
// (not where an unconformity has worn it away, nor where an older contact cuts it off), offset
// across the faults younger than it; a fault only where no unit laid after it covers it. Each
// line stops within a cell of a fault that offsets it.
struct MapLine {
    LineKind kind;
    std::size_t index;  // the unit whose base it is, or the fault
    std::vector<geo::Polyline> lines;
};
std::vector<MapLine> contactLines(const GeologicalMap& map, const MapCells& cells);
std::vector<MapLine> faultLines(const GeologicalMap& map, const MapCells& cells);

// A direction of the frame as it shows on the map, whose cells are drawn square: a unit vector
// in sheet cells, x east and y south. `cells` is the cells' size on the ground (1 by 1 for the
// window's square cells).
struct MapVector {
    double x;
    double y;
};
MapVector onTheMap(double gridAzimuth, geo::CellSize cells);

// The ticks a fault line carries on its downthrown side: one every `spacing` cells along each
// line, starting half a spacing in, `length` cells long and square to the line on the map.
struct Tick {
    geo::SheetPoint from;
    geo::SheetPoint to;
};
std::vector<Tick> faultTicks(const Fault& fault, const std::vector<geo::Polyline>& lines,
                             geo::CellSize cells, double spacing, double length);

}  // namespace geomap
