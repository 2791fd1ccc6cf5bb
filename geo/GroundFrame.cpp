/*
 * Converts between degrees, grid cells and metres on a flat frame centred on the grid. The
 * constructor sets up one projection for the datum's ellipsoid, and the conversions and bearings
 * all go through it; the steps between cells and degrees are linear in the extent. Nothing changes
 * after construction, so copies can share the projection.
 */
#include "geo/GroundFrame.h"

#include <GeographicLib/TransverseMercator.hpp>
#include <cmath>

namespace geo {

namespace {

struct Ellipsoid {
    double a;
    double f;
};

// The Tokyo datum is on Bessel's ellipsoid of 1841; the JGD datums on GRS 80.
Ellipsoid ellipsoidOf(Datum datum) {
    if (datum == Datum::tokyo) {
        return {6377397.155, 1 / 299.1528128};
    }
    return {6378137.0, 1 / 298.257222101};
}

// std::fmod keeps the sign of its input, so a negative remainder is moved up a turn: 370 gives 10,
// -10 gives 350.
double withinOneTurn(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace

GroundFrame::GroundFrame(const GeoExtent& extent, Datum datum)
    : extent_(extent),
      datum_(datum),
      projection_(std::make_shared<const GeographicLib::TransverseMercator>(
          ellipsoidOf(datum).a, ellipsoidOf(datum).f, 1)),
      centralMeridian_((extent.west + extent.east) / 2) {
    // The projection counts northings from the equator, roughly 4000 km at latitude 36.
    // fromGeographic takes the middle's northing off, and each call of Reverse must add it back.
    double x = 0, y = 0;
    projection_->Forward(centralMeridian_, (extent.north + extent.south) / 2, centralMeridian_, x,
                         y);
    originNorthing_ = y;
}

geology::FramePoint GroundFrame::fromGeographic(double longitude, double latitude) const {
    double x = 0, y = 0;
    projection_->Forward(centralMeridian_, latitude, longitude, x, y);
    return {x, y - originNorthing_};
}

std::pair<double, double> GroundFrame::toGeographic(geology::FramePoint point) const {
    double latitude = 0, longitude = 0;
    projection_->Reverse(centralMeridian_, point.east, point.north + originNorthing_, latitude,
                         longitude);
    // The projection gives latitude first, while the pair holds longitude first.
    return {longitude, latitude};
}

geology::FramePoint GroundFrame::at(double x, double y) const {
    return fromGeographic(extent_.longitudeAt(x, kSheetCells), extent_.latitudeAt(y, kSheetCells));
}

// Undoes `at`: the north-west corner gives (0, 0). Positions are not clamped, so a point west or
// north of the grid comes out negative.
std::pair<double, double> GroundFrame::gridPosition(geology::FramePoint point) const {
    auto [longitude, latitude] = toGeographic(point);
    return {(longitude - extent_.west) / (extent_.east - extent_.west) * kSheetCells,
            (extent_.north - latitude) / (extent_.north - extent_.south) * kSheetCells};
}

geology::GridFrame GroundFrame::grid() const {
    // The frame is copied into the placement, which outlives this object.
    auto frame = std::make_shared<GroundFrame>(*this);
    return geology::GridFrame::placed([frame](double x, double y) { return frame->at(x, y); });
}

double GroundFrame::convergence(geology::FramePoint point) const {
    double latitude = 0, longitude = 0, gamma = 0, k = 0;
    projection_->Reverse(centralMeridian_, point.east, point.north + originNorthing_, latitude,
                         longitude, gamma, k);
    return gamma;
}

double GroundFrame::gridAzimuth(double trueAzimuth, geology::FramePoint point) const {
    // The two bearings differ by the convergence at the point: where it is 0.04, true 90 is grid
    // 89.96, and trueAzimuth adds the 0.04 back.
    return withinOneTurn(trueAzimuth - convergence(point));
}

double GroundFrame::trueAzimuth(double gridAzimuth, geology::FramePoint point) const {
    return withinOneTurn(gridAzimuth + convergence(point));
}

CellSize GroundFrame::cellSize() const {
    const double middle = kSheetCells / 2.0;
    auto distance = [](geology::FramePoint a, geology::FramePoint b) {
        return std::hypot(a.east - b.east, a.north - b.north);
    };
    // Distances between points one cell apart, half a cell to either side of the middle. Cells of
    // equal degrees narrow toward the pole, so the width holds strictly for the middle alone.
    return {distance(at(middle - 0.5, middle), at(middle + 0.5, middle)),
            distance(at(middle, middle - 0.5), at(middle, middle + 0.5))};
}

}  // namespace geo
