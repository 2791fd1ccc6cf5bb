/*
 * Writes a trace's layers as GeoJSON files on WGS 84. Each sheet position goes first to degrees of
 * the sheet's datum through the placement's extent, then through the datum's transformation.
 * writeTraceGeoJson makes one transformation for all its files, and rfc7946GeoJson builds a
 * layer's whole text in memory before its file is written.
 */
#include "geo/TraceGeoJson.h"

#include <nlohmann/json.hpp>

#include "sheet/AtomicFile.h"

namespace geo {

namespace {

using Json = nlohmann::ordered_json;

// Holds references only, so the placement and the transformation must outlive it. The overloads
// build on one another: a line is an array of points, a polygon an array of rings, a multipolygon
// an array of polygons, which is the nesting GeoJSON asks of each geometry.
class Coordinates {
  public:
    Coordinates(const MapPlacement& placement, const Wgs84Transform& toWgs84)
        : extent_(placement.extent), toWgs84_(toWgs84) {}

    LonLat of(SheetPoint p) const {
        return toWgs84_(
            {extent_.longitudeAt(p.x, kSheetCells), extent_.latitudeAt(p.y, kSheetCells)});
    }

    Json of(const Polyline& line) const {
        Json points = Json::array();
        for (const SheetPoint& p : line) {
            const LonLat wgs84 = of(p);
            // Two numbers in braces make a JSON array, here longitude before latitude.
            points.push_back({wgs84.longitude, wgs84.latitude});
        }
        return points;
    }

    // Rings as the region walk gives them, anticlockwise outside and clockwise round holes with
    // north up: a shift to WGS 84 of a few hundred metres keeps their turning.
    Json of(const Polygon& region) const {
        Json rings = Json::array();
        for (const Polyline& ring : region) {
            rings.push_back(of(ring));
        }
        return rings;
    }

    Json of(const std::vector<Polygon>& regions) const {
        Json polygons = Json::array();
        for (const Polygon& region : regions) {
            polygons.push_back(of(region));
        }
        return polygons;
    }

  private:
    const GeoExtent& extent_;
    const Wgs84Transform& toWgs84_;
};

void addProperties(Json& to, const Properties& properties) {
    for (const Property& property : properties) {
        // The value keeps the type it holds, so a text is quoted and a whole number has no decimal
        // point. A name that is already there gets the new value but keeps its place.
        std::visit([&](const auto& value) { to[property.name] = value; }, property.value);
    }
}

Json feature(const char* type, Json coordinates, const Properties& common,
             const Properties& own = {}) {
    // ordered_json keeps the order of insertion, so the common properties are listed before the
    // feature's own.
    Json properties = Json::object();
    addProperties(properties, common);
    addProperties(properties, own);
    return {{"type", "Feature"},
            {"properties", std::move(properties)},
            {"geometry", {{"type", type}, {"coordinates", std::move(coordinates)}}}};
}

}  // namespace

std::string rfc7946GeoJson(const TraceLayers& trace, TraceLayer layer,
                           const MapPlacement& placement, const Wgs84Transform& toWgs84) {
    const Coordinates coordinates(placement, toWgs84);
    // The reference point on WGS 84, as every coordinate of the file.
    Properties common = trace.properties;
    if (trace.reference) {
        const LonLat reference = coordinates.of(*trace.reference);
        common.push_back({"reference_lon", reference.longitude});
        common.push_back({"reference_lat", reference.latitude});
    }
    Json features = Json::array();
    switch (layer) {
        case TraceLayer::lines:
            for (const Polyline& line : trace.lines) {
                features.push_back(feature("LineString", coordinates.of(line), common));
            }
            break;
        case TraceLayer::areas:
            for (const Polygon& region : trace.areas) {
                features.push_back(feature("Polygon", coordinates.of(region), common));
            }
            break;
        case TraceLayer::beds:
            for (const BedFeature& bed : trace.beds) {
                features.push_back(
                    feature("MultiPolygon", coordinates.of(bed.polygons), common, bed.properties));
            }
            break;
    }
    Json collection = {{"type", "FeatureCollection"}, {"features", std::move(features)}};
    return collection.dump(1) + "\n";
}

std::vector<WrittenLayer> writeTraceGeoJson(const std::filesystem::path& lines,
                                            const TraceLayers& trace,
                                            const MapPlacement& placement) {
    // Made before the first file is written, so a datum that cannot be transformed throws with
    // nothing written.
    const Wgs84Transform toWgs84(placement.datum);
    std::vector<WrittenLayer> written;
    for (const LayerFile& file : geoJsonLayerFiles(lines, !trace.beds.empty())) {
        // Each file is whole by itself, not the set: when one cannot be written, those before it
        // in the list stay.
        sheet::writeFileAtomically(file.file, rfc7946GeoJson(trace, file.layer, placement, toWgs84),
                                   sheet::Durability::unflushed);
        written.push_back({file.layer, file.file, featureCount(trace, file.layer)});
    }
    return written;
}

}  // namespace geo
