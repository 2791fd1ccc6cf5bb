/*
 * Names the layers of a trace and works out which it has, how many features each holds and which
 * GeoJSON file each goes to. Lists run in the order lines, areas, beds; the first two are there
 * even when empty, the beds only when there are some or the caller asks for them.
 */
#include "geo/TraceLayers.h"

namespace geo {

std::string_view layerName(TraceLayer layer) {
    switch (layer) {
        case TraceLayer::lines:
            return "lines";
        case TraceLayer::areas:
            return "areas";
        case TraceLayer::beds:
            return "beds";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "lines";
}

std::string_view layerContents(TraceLayer layer) {
    switch (layer) {
        case TraceLayer::lines:
            return "outcrop lines";
        case TraceLayer::areas:
            return "areas of ground above the plane";
        case TraceLayer::beds:
            return "beds";
    }
    return "outcrop lines";
}

std::vector<TraceLayer> layersOf(const TraceLayers& trace) {
    std::vector<TraceLayer> layers{TraceLayer::lines, TraceLayer::areas};
    if (!trace.beds.empty()) {
        layers.push_back(TraceLayer::beds);
    }
    return layers;
}

std::size_t featureCount(const TraceLayers& trace, TraceLayer layer) {
    switch (layer) {
        case TraceLayer::lines:
            return trace.lines.size();
        case TraceLayer::areas:
            return trace.areas.size();
        case TraceLayer::beds:
            return trace.beds.size();
    }
    return 0;
}

std::vector<LayerFile> geoJsonLayerFiles(const std::filesystem::path& lines, bool withBeds) {
    auto beside = [&](TraceLayer layer) {
        std::filesystem::path file = lines;
        // Only the last part of the path changes, and its name is split at the last dot:
        // out/a.b.json gives out/a.b_areas.json.
        file.replace_filename(lines.stem().string() + "_" + std::string(layerName(layer)) +
                              lines.extension().string());
        return LayerFile{layer, file};
    };
    std::vector<LayerFile> files{{TraceLayer::lines, lines}, beside(TraceLayer::areas)};
    if (withBeds) {
        files.push_back(beside(TraceLayer::beds));
    }
    return files;
}

}  // namespace geo
