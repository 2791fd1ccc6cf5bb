#include "memtool/OutcropCommand.h"

#include <memory>

#include "geo/MapPlacement.h"
#include "geo/TraceVectors.h"
#include "geology/BedSequence.h"
#include "maps/OutcropPlane.h"
#include "maps/PlanPicture.h"
#include "maps/PlaneTrace.h"
#include "memtool/CliSupport.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/OutputGuard.h"
#include "memtool/PictureGeoreference.h"
#include "memtool/PlanArguments.h"
#include "memtool/PlaneArguments.h"
#include "memtool/SheetOpening.h"
#include "sheet/AtomicFile.h"
#include "sheet/CellSpacing.h"
#include "ui/PngFile.h"

namespace memtool {

namespace {

bool endsWith(const std::string& name, const char* extension) {
    return std::filesystem::path(name).extension() == extension;
}

GeoPackageWriter geoPackageWriter = nullptr;
GisLayerWriters gisLayerWriters;

// The files the vectors go to: each is an output the guard looks at.
std::vector<std::filesystem::path> vectorFiles(const OutcropRequest& request, bool withBeds) {
    if (request.vectors.empty()) {
        return {};
    }
    if (!request.gisLayers || endsWith(request.vectors, ".gpkg")) {
        return {request.vectors};
    }
    std::vector<std::filesystem::path> files;
    for (const geo::LayerFile& layer : geo::geoJsonLayerFiles(request.vectors, withBeds)) {
        files.push_back(layer.file);
    }
    return files;
}

void tellWritten(const std::vector<geo::WrittenLayer>& written, bool geoPackage,
                 std::ostream& out) {
    for (const geo::WrittenLayer& layer : written) {
        out << layer.file.string();
        if (geoPackage) {
            out << ", table " << geo::layerName(layer.layer);
        }
        out << ": " << geo::layerContents(layer.layer) << " (" << layer.features
            << (layer.features == 1 ? " feature)\n" : " features)\n");
    }
}

// Either a plane in numbers at a point, or three points of it; the one asked for, checked
// before the sheet is read.
void refuseMixedPlanes(const OutcropRequest& request) {
    const bool inNumbers = !request.at.empty() || !request.strike.empty() || !request.dip.empty();
    if (!request.threePoints.empty()) {
        if (inNumbers) {
            throw UsageError("--three-points takes the place of --at, --strike and --dip");
        }
        if (request.threePoints.size() != 3) {
            throw UsageError("--three-points wants three points X,Y (or X,Y,Z), not " +
                             std::to_string(request.threePoints.size()));
        }
    } else if (request.at.empty() || request.strike.empty() || request.dip.empty()) {
        throw UsageError("outcrop wants --at, --strike and --dip, or --three-points");
    }
}

// The beds the command lays, checked before the sheet is read.
geology::BedSequence bedsOf(const OutcropRequest& request) {
    if (request.beds.empty()) {
        return {};
    }
    try {
        return {geology::parseThicknesses(request.beds), request.bedsDownward
                                                             ? geology::BedSequence::Way::downward
                                                             : geology::BedSequence::Way::upward};
    } catch (const std::invalid_argument&) {
        throw UsageError("--beds " + request.beds +
                         ": wants positive thicknesses in metres, such as 20,35,50, at most " +
                         std::to_string(geology::kMostBeds));
    }
}

}  // namespace

void setGeoPackageWriter(GeoPackageWriter writer) {
    geoPackageWriter = writer;
}

void setGisLayerWriters(GisLayerWriters writers) {
    gisLayerWriters = writers;
}

bool wantsGdal(int argc, char** argv) {
    bool vectors = false, gisLayers = false;
    for (int k = 2; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (endsWith(argv[k], ".gpkg")) {
            return true;
        }
        vectors = vectors || argument == "--geojson" || argument.starts_with("--geojson=");
        gisLayers = gisLayers || argument == "--gis-layers";
    }
    return vectors && gisLayers;
}

int outcropCommand(const OutcropRequest& request, std::ostream& out, std::ostream& err) {
    if (!endsWith(request.picture, ".bmp") && !endsWith(request.picture, ".png")) {
        throw UsageError(request.picture + ": the picture's name must end in .bmp or .png");
    }
    const bool geoPackage = endsWith(request.vectors, ".gpkg");
    if (!request.vectors.empty() && !endsWith(request.vectors, ".geojson") &&
        !endsWith(request.vectors, ".json") && !geoPackage) {
        throw UsageError(request.vectors + ": the vectors' name must end in .geojson or .gpkg");
    }
    if (request.gisLayers && !request.vectors.empty() &&
        !(geoPackage ? gisLayerWriters.geoPackage : gisLayerWriters.geoJson)) {
        err << "memtool: this program was built without the GIS layers' writer\n";
        return kUsage;
    }
    if (geoPackage && !request.gisLayers && !geoPackageWriter) {
        err << "memtool: this program was built without the GeoPackage writer\n";
        return kUsage;
    }
    refuseMixedPlanes(request);
    std::optional<std::pair<float, float>> at;
    std::optional<geology::Attitude> attitude;
    if (request.threePoints.empty()) {
        at = parsePoint(request.at, "--at");
        attitude = parsePlane(request.strike, request.dip);
    }
    const geology::BedSequence beds = bedsOf(request);
    std::optional<geo::Datum> datum = parseDatum(request.datum);
    refuseOutputOverInput(request.picture, {request.sheet});
    for (const std::filesystem::path& file : vectorFiles(request, !beds.thicknesses.empty())) {
        refuseOutputOverInput(file, {request.sheet});
    }

    std::unique_ptr<sheet::ViewerSheet> sheet;
    try {
        sheet = openSheet(request.sheet, request.enlarged, err);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    const PlanChoice plan = planChoice(request.kind, request.interval);
    const double spacing = sheet::nominalCellMetres(request.enlarged);
    const maps::OutcropPlane tool =
        attitude ? planeAt(sheet->elevation, *at, *attitude)
                 : planeThroughPoints(sheet->elevation, request.threePoints, spacing);
    const geology::GridFrame frame = geology::GridFrame::squareCells(spacing);
    const geology::Plane plane = maps::planeOf(tool, frame);
    auto heights = std::make_unique<geology::PlaneHeights>();
    geology::fillPlaneHeights(plane, frame, *heights);
    const geology::TracedPlane traced{sheet->elevation, *heights, plane.cosDipFactor()};

    ui::Canvas map = maps::planPicture(sheet->elevation, plan.plan, plan.interval);
    maps::drawTrace(map, maps::figuresOf(tool), traced);
    if (!beds.thicknesses.empty()) {
        maps::paintBeds(map, traced, beds);
    }
    std::vector<geo::WrittenLayer> written;
    try {
        std::optional<geo::MapPlacement> placement =
            geo::placementOf(sheet->header, request.sheet, request.enlarged, std::nullopt, datum);
        if (!request.vectors.empty()) {
            if (!placement) {
                err << "memtool: " << request.sheet
                    << ": where this enlarged sheet lies is not known: name it "
                       "<code>_<x>_<y>.mem\n";
                return kBadInput;
            }
            // The plane as it was stated, or as the three points fix it.
            const geo::PlaneAttributes attributes =
                attitude ? geo::attributesOf(plane, geology::quadrantStrike(attitude->strike),
                                             geology::dipText(tool.dipAngle, tool.dipAzimuth),
                                             attitude->strike, tool.refX, tool.refY)
                         : geo::attributesOf(plane, geology::strikeText(tool.strikeAzimuth).text,
                                             geology::dipText(tool.dipAngle, tool.dipAzimuth),
                                             geology::azimuthDegrees(tool.strikeAzimuth), tool.refX,
                                             tool.refY);
            if (request.gisLayers) {
                const geo::TraceLayers layers =
                    geo::traceLayersOf(traced, beds, attributes, *placement);
                written = geoPackage
                              ? gisLayerWriters.geoPackage(request.vectors, layers, *placement)
                              : gisLayerWriters.geoJson(request.vectors, layers, *placement);
            } else {
                std::string trace = geo::traceGeoJson(traced, beds, attributes, *placement);
                if (geoPackage) {
                    geoPackageWriter(request.vectors, trace);
                } else {
                    sheet::writeFileAtomically(request.vectors, trace,
                                               sheet::Durability::unflushed);
                }
            }
        }
        if (endsWith(request.picture, ".png")) {
            ui::savePng(map, request.picture);
        } else {
            map.saveBmp(request.picture);
        }
        georeferencePicture(sheet->header, request.enlarged, request.sheet, request.picture,
                            std::nullopt, datum, err);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    tellWritten(written, geoPackage, out);
    return kSuccess;
}

}  // namespace memtool
