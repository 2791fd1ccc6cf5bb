/*
 * Writes a plane's outcrop on a sheet as one GeoJSON collection: first the outcrop lines, then the
 * ground above the plane, then the beds. The geometry is traced in cells from the difference
 * between ground and plane, or comes ready with the beds, and is turned into degrees through the
 * extent. Each feature repeats the plane's attributes, so it can be used by itself.
 */
#include "geo/OutcropGeoJson.h"

#include <nlohmann/json.hpp>

namespace geo {

namespace {

nlohmann::ordered_json coordinates(const Polyline& line, const GeoExtent& extent) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const SheetPoint& p : line) {
        // Longitude goes first, as GeoJSON orders a position. The list of two numbers becomes a
        // JSON array.
        points.push_back(
            {extent.longitudeAt(p.x, kSheetCells), extent.latitudeAt(p.y, kSheetCells)});
    }
    return points;
}

nlohmann::ordered_json feature(const char* kind, nlohmann::ordered_json geometry,
                               const PlaneAttributes& plane, const GeoExtent& extent) {
    // The reference point is counted two to a cell, hence the halving: a referenceX of 200 is 100
    // cells from the west edge. The properties carry both the count as given and the degrees.
    double referenceLon = extent.longitudeAt(plane.referenceX / 2.0, kSheetCells);
    double referenceLat = extent.latitudeAt(plane.referenceY / 2.0, kSheetCells);
    return {{"type", "Feature"},
            {"properties",
             {{"kind", kind},
              {"strike", plane.strike},
              {"dip", plane.dip},
              {"strike_azimuth", plane.strikeAzimuth},
              {"dip_azimuth", plane.dipAzimuth},
              {"dip_angle", plane.dipAngle},
              {"reference_x", plane.referenceX},
              {"reference_y", plane.referenceY},
              {"reference_lon", referenceLon},
              {"reference_lat", referenceLat},
              {"reference_height", plane.referenceHeight}}},
            {"geometry", std::move(geometry)}};
}

}  // namespace

std::string outcropGeoJson(const PlaneDifference& difference, const GeoExtent& extent, Datum datum,
                           const PlaneAttributes& plane, const std::vector<BedArea>& beds) {
    nlohmann::ordered_json features = nlohmann::ordered_json::array();
    for (const Polyline& line : traceOutcropLines(difference)) {
        features.push_back(feature(
            "outcrop line", {{"type", "LineString"}, {"coordinates", coordinates(line, extent)}},
            plane, extent));
    }
    for (const Polygon& region : regionsAbovePlane(difference)) {
        // GeoJSON takes a polygon's first ring as its outline and the others as holes, so the
        // order the region comes in is kept.
        nlohmann::ordered_json rings = nlohmann::ordered_json::array();
        for (const Polyline& ring : region) {
            rings.push_back(coordinates(ring, extent));
        }
        features.push_back(feature("ground above plane",
                                   {{"type", "Polygon"}, {"coordinates", std::move(rings)}}, plane,
                                   extent));
    }
    for (const BedArea& bed : beds) {
        // One level deeper than a polygon: a bed that crops out in several patches stays one
        // feature. A bed without polygons still gets a feature, with empty coordinates.
        nlohmann::ordered_json polygons = nlohmann::ordered_json::array();
        for (const Polygon& region : bed.polygons) {
            nlohmann::ordered_json rings = nlohmann::ordered_json::array();
            for (const Polyline& ring : region) {
                rings.push_back(coordinates(ring, extent));
            }
            polygons.push_back(std::move(rings));
        }
        nlohmann::ordered_json area = feature(
            "bed", {{"type", "MultiPolygon"}, {"coordinates", std::move(polygons)}}, plane, extent);
        // Only beds have these three, so they are added to what feature() made; ordered_json puts
        // them after the shared properties.
        area["properties"]["bed"] = bed.bed;
        area["properties"]["base"] = bed.base;
        area["properties"]["top"] = bed.top;
        features.push_back(std::move(area));
    }
    // Names the system the degrees are in, through epsgCode, so JGD2024 is written as 6668. A
    // reader that ignores "crs" will take them as WGS 84.
    nlohmann::ordered_json collection = {
        {"type", "FeatureCollection"},
        {"crs",
         {{"type", "name"},
          {"properties", {{"name", "urn:ogc:def:crs:EPSG::" + std::to_string(epsgCode(datum))}}}}},
        {"features", std::move(features)}};
    return collection.dump(1) + "\n";
}

}  // namespace geo
