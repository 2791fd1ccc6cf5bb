#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "geo/MapPlacement.h"
#include "geo/TraceLayers.h"
#include "memtool/PlaneTraces.h"

namespace memtool {

struct OutcropRequest {
    std::string sheet;
    std::string picture;  // .bmp or .png
    PlaneOptions plane;
    std::string kind = "tint";
    std::optional<int> interval;
    bool enlarged = false;
    std::string datum;
    std::string vectors;  // .geojson or .gpkg: the outcrop lines and the ground above the plane
    // The windows' square cells and arithmetic, as the outcrop tool traces, rather than the
    // ground.
    bool nominalCells = false;
};

// GeoPackages are written through GDAL, which only memtool-export loads: it gives its writer
// here before running the command line, and memtool hands it an outcrop that asks for one.
using GeoPackageWriter = void (*)(const std::filesystem::path& target, std::string_view geojson);
void setGeoPackageWriter(GeoPackageWriter writer);

// The layers need PROJ, and the GeoPackage's GDAL: the same program gives their writers.
struct GisLayerWriters {
    std::vector<geo::WrittenLayer> (*geoJson)(const std::filesystem::path& lines,
                                              const geo::TraceLayers& trace,
                                              const geo::MapPlacement& placement) = nullptr;
    std::vector<geo::WrittenLayer> (*geoPackage)(const std::filesystem::path& target,
                                                 const geo::TraceLayers& trace,
                                                 const geo::MapPlacement& placement) = nullptr;
};
void setGisLayerWriters(GisLayerWriters writers);

// Whether an outcrop command line asks for what only that program writes.
bool wantsGdal(int argc, char** argv);

// `memtool outcrop`: the trace of a plane given in numbers, on the ground or as the window's
// outcrop tool traces it, as a picture like `render`'s and optionally as vectors; a plane found
// from three points is told on `out`.
// The layers written are listed there too.
int outcropCommand(const OutcropRequest& request, std::ostream& out, std::ostream& err);

}  // namespace memtool
