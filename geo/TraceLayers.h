#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "geo/OutcropLines.h"

namespace geo {

// A feature's property as a GIS types it: a text, a whole number or a real one.
using PropertyValue = std::variant<std::string, std::int64_t, double>;
struct Property {
    std::string name;
    PropertyValue value;
};
using Properties = std::vector<Property>;  // in the order the file lists them

// One bed of a sequence laid on the plane: its own properties, after the trace's, and its area.
struct BedFeature {
    Properties properties;
    std::vector<Polygon> polygons;
};

// A trace as a GIS opens it without a question: a layer for each geometry type, in sheet cells.
// Every feature carries `properties` first.
struct TraceLayers {
    Properties properties;
    // Where the plane is referred to, in sheet cells: each writer adds it to the properties as
    // `reference_lon` and `reference_lat` in its own coordinates.
    std::optional<SheetPoint> reference;
    std::vector<Polyline> lines;   // the outcrop lines, a LineString each
    std::vector<Polygon> areas;    // the ground above the plane, a Polygon a region
    std::vector<BedFeature> beds;  // a MultiPolygon a bed; no layer when no beds were laid
};

enum class TraceLayer { lines, areas, beds };

// The layer's name as a GeoPackage table and as the suffix of its GeoJSON file: "lines",
// "areas", "beds".
std::string_view layerName(TraceLayer layer);
// What its features are, for people: "outcrop lines", "areas of ground above the plane", "beds".
std::string_view layerContents(TraceLayer layer);

// The layers a trace has: the lines and areas always, the beds when there are any.
std::vector<TraceLayer> layersOf(const TraceLayers& trace);
std::size_t featureCount(const TraceLayers& trace, TraceLayer layer);

// The GeoJSON file of each layer, from the name given for the trace: the lines keep the name
// (trace.geojson), the others gain their layer's name before the extension
// (trace_areas.geojson, trace_beds.geojson).
struct LayerFile {
    TraceLayer layer;
    std::filesystem::path file;
};
std::vector<LayerFile> geoJsonLayerFiles(const std::filesystem::path& lines, bool withBeds);

// What a writer wrote: each layer's file (the same file for a GeoPackage's tables) and how many
// features it holds.
struct WrittenLayer {
    TraceLayer layer;
    std::filesystem::path file;
    std::size_t features;
};

}  // namespace geo
