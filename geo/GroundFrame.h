#pragma once

#include <memory>
#include <utility>

#include "geo/Datum.h"
#include "geo/SheetExtent.h"
#include "geology/GridFrame.h"

namespace GeographicLib {
class TransverseMercator;
}

namespace geo {

// The size of a grid's cells on the ground, metres: east-west and north-south.
struct CellSize {
    double eastWest;
    double northSouth;
};

// Where a grid of 200 x 200 cells lies on the ground, as a flat metric frame: a transverse
// Mercator projection of the datum's ellipsoid whose central meridian runs through the middle of
// the grid at scale 1. Over a sheet (7'30" of longitude) the projection's scale departs from 1 by
// less than half a millionth, so distances in the frame are distances on the ellipsoid to that
// part. The frame's north is grid north, which turns from true north by the meridian convergence:
// nothing on the central meridian, about 0.04 degrees at a sheet's east and west edges.
class GroundFrame {
  public:
    GroundFrame(const GeoExtent& extent, Datum datum);

    // The cells where they stand, a cell's centre for the cell.
    geology::GridFrame grid() const;

    // A position of the grid, in cells east of its west edge and south of its north edge.
    geology::FramePoint at(double x, double y) const;
    geology::FramePoint fromGeographic(double longitude, double latitude) const;
    // Longitude and latitude of a point of the frame, degrees of the datum.
    std::pair<double, double> toGeographic(geology::FramePoint point) const;
    // Where a point of the frame lies on the grid, in cells as `at` takes them.
    std::pair<double, double> gridPosition(geology::FramePoint point) const;

    // The bearing of grid north from true north at a point, degrees clockwise.
    double convergence(geology::FramePoint point) const;
    // A bearing from true north at a point as a bearing from the frame's north, and back.
    double gridAzimuth(double trueAzimuth, geology::FramePoint point) const;
    double trueAzimuth(double gridAzimuth, geology::FramePoint point) const;

    // The size of the cells at the grid's middle.
    CellSize cellSize() const;

    const GeoExtent& extent() const { return extent_; }
    Datum datum() const { return datum_; }

  private:
    GeoExtent extent_;
    Datum datum_;
    std::shared_ptr<const GeographicLib::TransverseMercator> projection_;
    double centralMeridian_ = 0;
    double originNorthing_ = 0;  // of the grid's middle, so frame numbers stay small
};

}  // namespace geo
