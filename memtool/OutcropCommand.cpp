#include "memtool/OutcropCommand.h"

#include <cmath>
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
#include "memtool/GroundPlanes.h"
#include "memtool/MapPositions.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/PictureGeoreference.h"
#include "memtool/PlanArguments.h"
#include "memtool/PlaneArguments.h"
#include "memtool/SheetFrame.h"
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

// The vectors as layers a GIS opens without a question, as every trace on the ground writes
// them; the window's own arithmetic writes the one file it always wrote.
bool writesLayers(const OutcropRequest& request) {
    return !request.nominalCells;
}

// The files the vectors go to: each is an output the guard looks at.
std::vector<std::filesystem::path> vectorFiles(const OutcropRequest& request, bool withBeds) {
    if (request.vectors.empty()) {
        return {};
    }
    if (!writesLayers(request) || endsWith(request.vectors, ".gpkg")) {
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

}  // namespace

void setGeoPackageWriter(GeoPackageWriter writer) {
    geoPackageWriter = writer;
}

void setGisLayerWriters(GisLayerWriters writers) {
    gisLayerWriters = writers;
}

bool wantsGdal(int argc, char** argv) {
    bool vectors = false, nominal = false;
    for (int k = 2; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (endsWith(argv[k], ".gpkg")) {
            return true;
        }
        vectors = vectors || argument == "--geojson" || argument.starts_with("--geojson=");
        nominal = nominal || argument == "--nominal-cells";
    }
    return vectors && !nominal;
}

namespace {

// What a trace gives the picture and the files: the plane's heights over the sheet, its marks
// on the map and the attributes its features carry.
struct Trace {
    std::unique_ptr<geology::PlaneHeights> heights = std::make_unique<geology::PlaneHeights>();
    double cosDip = 1;
    maps::TracedFigures figures;
    // The window's arithmetic: the attributes its files always carried.
    geo::PlaneAttributes attributes;
    // On the ground: the attitude as stated or found, from true north, and where the plane is
    // referred to.
    geo::Properties properties;
    geo::SheetPoint reference{0, 0};
};

// The window's outcrop tool's trace, its square cells and its arithmetic.
Trace windowTrace(const sheet::ViewerSheet& sheet, const OutcropRequest& request,
                  const SheetFrame& frame) {
    const double spacing = sheet::nominalCellMetres(request.enlarged);
    Trace trace;
    if (request.threePoints.empty()) {
        const geology::Attitude attitude = parsePlane(request.strike, request.dip);
        if (attitude.dip != std::floor(attitude.dip)) {
            throw UsageError("--dip " + request.dip +
                             ": the window's square cells take whole degrees, as its dip does");
        }
        const maps::OutcropPlane tool =
            planeAt(sheet.elevation, parsePoint(request.at, "--at", kMapPositions), attitude);
        const geology::Plane plane = maps::planeOf(tool, frame.grid);
        geology::fillPlaneHeights(plane, frame.grid, *trace.heights);
        trace.cosDip = plane.cosDipFactor();
        trace.figures = maps::figuresOf(tool);
        // The plane as it was stated.
        trace.attributes = geo::attributesOf(plane, geology::quadrantStrike(attitude.strike),
                                             geology::dipText(tool.dipAngle, tool.dipAzimuth),
                                             attitude.strike, tool.refX, tool.refY);
        return trace;
    }
    // The plane the three points fix, unrounded, with the boxes' texts of it.
    std::vector<PositionText> points;
    for (const std::string& point : request.threePoints) {
        points.push_back(parsePosition(point, "--three-points", true));
    }
    const PointsPlane found =
        planeThroughPoints(sheet.elevation, points,
                           frame.placement ? frame.placement->extent : geo::GeoExtent{}, spacing);
    geology::fillPlaneHeights(found.plane, frame.grid, *trace.heights);
    trace.cosDip = found.plane.cosDipFactor();
    trace.figures = maps::figuresOf(found.tool);
    trace.figures.levelMark = found.plane.dipDegrees() == 0;
    const geology::AttitudeTexts texts =
        geology::foundPlaneTexts(found.plane.dipAzimuthDegrees(), found.plane.dipDegrees());
    trace.attributes = geo::attributesOf(found.plane, texts.strike, texts.dip,
                                         geology::azimuthDegrees(found.tool.strikeAzimuth),
                                         found.tool.refX, found.tool.refY);
    return trace;
}

// The plane on the ground: the stated attitude at the named cell, or the plane through the
// three points, which is told on `out`.
Trace groundTrace(const sheet::ViewerSheet& sheet, const OutcropRequest& request,
                  const SheetFrame& frame, std::ostream& out) {
    GroundPlane ground{};
    if (request.threePoints.empty()) {
        ground = planeAtCell(sheet, frame, parsePosition(request.at, "--at", false),
                             parsePlane(request.strike, request.dip));
    } else {
        std::vector<PositionText> points;
        for (const std::string& point : request.threePoints) {
            points.push_back(parsePosition(point, "--three-points", true));
        }
        ground = planeThroughPoints(sheet, frame, points);
        out << "plane through the three points: " << describePlane(ground) << "\n";
    }
    Trace trace;
    geology::fillPlaneHeights(ground.plane, frame.grid, *trace.heights);
    trace.cosDip = ground.plane.cosDipFactor();
    trace.figures = ground.figures;
    trace.properties = {
        {"strike", ground.texts.strike},
        {"dip", ground.texts.dip},
        {"strike_rhr", geology::rightHandStrike(ground.dipDirection)},
        {"dip_direction", ground.dipDirection},
        {"dip_angle", ground.dip},
        {"reference_x", std::int64_t{std::lround(ground.reference.x)}},
        {"reference_y", std::int64_t{std::lround(ground.reference.y)}},
        {"reference_height", ground.plane.refHeight()},
    };
    trace.reference = {ground.reference.x / 2, ground.reference.y / 2};
    return trace;
}

}  // namespace

int outcropCommand(const OutcropRequest& request, std::ostream& out, std::ostream& err) {
    if (!endsWith(request.picture, ".bmp") && !endsWith(request.picture, ".png")) {
        throw UsageError(request.picture + ": the picture's name must end in .bmp or .png");
    }
    const bool geoPackage = endsWith(request.vectors, ".gpkg");
    if (!request.vectors.empty() && !endsWith(request.vectors, ".geojson") &&
        !endsWith(request.vectors, ".json") && !geoPackage) {
        throw UsageError(request.vectors + ": the vectors' name must end in .geojson or .gpkg");
    }
    refuseMixedPlanes(request);
    // The texts are checked before the sheet is read.
    if (request.threePoints.empty()) {
        parsePosition(request.at, "--at", false);
        parsePlane(request.strike, request.dip);
    } else {
        for (const std::string& point : request.threePoints) {
            parsePosition(point, "--three-points", true);
        }
    }
    const geology::BedSequence beds = parseBeds(request.beds, request.bedsDownward);
    std::optional<geo::Datum> datum = parseDatum(request.datum);
    refuseOutputOverInput(pictureFiles(request.picture), sheetFiles({request.sheet}));
    for (const std::filesystem::path& file : vectorFiles(request, !beds.thicknesses.empty())) {
        refuseOutputOverInput(file, sheetFiles({request.sheet}));
    }

    std::unique_ptr<sheet::ViewerSheet> sheet;
    try {
        sheet = openSheet(request.sheet, request.enlarged, err);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    const PlanChoice plan = planChoice(request.kind, request.interval);
    const SheetFrame frame =
        sheetFrame(*sheet, request.sheet, request.enlarged, request.nominalCells, datum, err);
    const Trace trace = frame.nominal ? windowTrace(*sheet, request, frame)
                                      : groundTrace(*sheet, request, frame, out);
    const geology::TracedPlane traced{sheet->elevation, *trace.heights, trace.cosDip};

    ui::Canvas map = maps::planPicture(sheet->elevation, plan.plan, plan.interval);
    std::vector<geo::WrittenLayer> written;
    maps::drawTrace(map, trace.figures, traced);
    if (!beds.thicknesses.empty()) {
        maps::paintBeds(map, traced, beds);
    }
    // GIS files are written through GDAL and PROJ, which only memtool-export loads: memtool
    // leaves such a command to it, and a program without them says so.
    if (!request.vectors.empty() && writesLayers(request) &&
        !(geoPackage ? gisLayerWriters.geoPackage : gisLayerWriters.geoJson)) {
        err << "memtool: this program was built without the GIS layers' writer\n";
        return kUsage;
    }
    if (!request.vectors.empty() && !writesLayers(request) && geoPackage && !geoPackageWriter) {
        err << "memtool: this program was built without the GeoPackage writer\n";
        return kUsage;
    }
    try {
        if (!request.vectors.empty()) {
            if (!frame.placement) {
                err << "memtool: " << request.sheet
                    << ": where this enlarged sheet lies is not known: name it "
                       "<code>_<x>_<y>.mem\n";
                return kBadInput;
            }
            if (writesLayers(request)) {
                const geo::TraceLayers layers =
                    geo::traceLayersOf(traced, beds, trace.properties, trace.reference);
                written =
                    geoPackage
                        ? gisLayerWriters.geoPackage(request.vectors, layers, *frame.placement)
                        : gisLayerWriters.geoJson(request.vectors, layers, *frame.placement);
            } else {
                std::string vectors =
                    geo::traceGeoJson(traced, beds, trace.attributes, *frame.placement);
                if (geoPackage) {
                    geoPackageWriter(request.vectors, vectors);
                } else {
                    sheet::writeFileAtomically(request.vectors, vectors,
                                               sheet::Durability::unflushed);
                }
            }
        }
        if (endsWith(request.picture, ".png")) {
            ui::savePng(map, request.picture);
        } else {
            map.saveBmp(request.picture);
        }
        georeferencePicture(frame.placement, request.enlarged, request.sheet, request.picture, err);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    tellWritten(written, geoPackage, out);
    return kSuccess;
}

}  // namespace memtool
