#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geology/AttitudeNotation.h"
#include "geology/BedSequence.h"
#include "maps/OutcropPlane.h"
#include "memtool/MapPositions.h"
#include "sheet/ElevationGrid.h"

namespace memtool {

// `--strike` and `--dip` as geology's notation reads them; throws UsageError naming the option.
geology::Attitude parsePlane(const std::string& strike, const std::string& dip);

// `--beds` and `--beds-downward`: the sequence laid on the plane, none for an empty text; throws
// UsageError for thicknesses the window's box refuses.
geology::BedSequence parseBeds(const std::string& thicknesses, bool downward);

// A point given in map pixels, as the window's mouse takes it: kept to the map (0 to 400 each
// way) and rounded to the pixel.
std::pair<std::int16_t, std::int16_t> mapPixel(std::pair<float, float> point);

// The outcrop tool's plane through the map pixel `--at` names, at the ground of its reference
// cell, with the stated attitude: the plane the window traces after a user set it so.
maps::OutcropPlane planeAt(const sheet::ElevationGrid& ground, std::pair<float, float> at,
                           const geology::Attitude& attitude);

// `--three-points`: positions at the ground's elevation there, or with a stated one. The
// plane through the three, as the window's three-point tool traces it, and the outcrop tool's
// fields it sets for the figures; throws UsageError with the reason when a point has no
// elevation or the points fix no plane.
struct PointsPlane {
    geology::Plane plane;
    maps::OutcropPlane tool;
};
PointsPlane planeThroughPoints(const sheet::ElevationGrid& ground,
                               const std::vector<PositionText>& points,
                               const geo::GeoExtent& extent, double cellSpacingMetres);

}  // namespace memtool
