#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "geo/MapPlacement.h"
#include "geomap/GeologicalMap.h"
#include "geomap/MapDrawing.h"
#include "geomap/MapGeoPackage.h"

namespace memtool {

// `memtool geomap`: a geological map file laid on its sheet, drawn as a figure, and optionally
// its structure contours, the depth of a contact, a GeoPackage and a section.
struct GeoMapRequest {
    std::string mapFile;
    std::string figure;      // .png or .svg
    std::string contoursOf;  // the unit on whose base the structure contours are drawn
    std::optional<double> interval;
    std::vector<std::string> depth;    // NAME OUT.tif
    std::string geoPackage;            // .gpkg
    std::vector<std::string> section;  // FROM TO OUT.svg
    double exaggeration = 1;
    std::optional<int> tint;  // the tint map under the units at this interval, not the light
    std::string datum;
    bool nominalCells = false;
};

// The GeoPackage and the depth rasters go through GDAL, which only memtool-export loads: it
// gives their writers here before running the command line.
struct GeoMapWriters {
    std::vector<geomap::WrittenTable> (*geoPackage)(const std::filesystem::path& target,
                                                    const geomap::GeologicalMap& map,
                                                    const geomap::MapDrawing& drawing,
                                                    const geo::MapPlacement& placement) = nullptr;
    void (*depthRaster)(const std::filesystem::path& target, const std::vector<double>& depths,
                        const std::string& description,
                        const geo::MapPlacement& placement) = nullptr;
};
void setGeoMapWriters(GeoMapWriters writers);

CLI::App* addGeoMapCommand(CLI::App& app, GeoMapRequest& request);
int geoMapCommand(const GeoMapRequest& request, std::ostream& out, std::ostream& err);

}  // namespace memtool
