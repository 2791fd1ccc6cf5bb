#pragma once

#include <string>

#include "geo/Datum.h"
#include "geo/OutcropLines.h"
#include "geo/SheetExtent.h"

namespace geo {

// The plane as the window shows it in Japanese, whatever the reader's language (a file is the
// same in every language), and where it was taken from; every feature carries it.
struct PlaneAttributes {
    std::string strike;    // "N18ﾟE", as the strike box shows it
    std::string dip;       // "10ﾟE" or "水平"
    double strikeAzimuth;  // degrees clockwise from north
    double dipAzimuth;     // degrees clockwise from north
    int dipAngle;          // degrees
    int referenceX;        // map pixels
    int referenceY;
    double referenceHeight;  // metres: the ground of the reference cell
};

// The outcrop area of one bed of a sequence laid on the plane, and the elevations of its base
// and top at the reference point: the bed's elevations everywhere when the plane is level.
struct BedArea {
    int bed;  // 1 for the bed next to the plane
    double base;
    double top;
    std::vector<Polygon> polygons;
};

// The outcrop lines as LineStrings and the ground above the plane as Polygons, in longitude and
// latitude of the datum (named in the file's "crs" member, which GDAL reads), for a sheet whose
// 200 × 200 cells span the extent.
std::string outcropGeoJson(const PlaneDifference& difference, const GeoExtent& extent, Datum datum,
                           const PlaneAttributes& plane, const std::vector<BedArea>& beds = {});

}  // namespace geo
