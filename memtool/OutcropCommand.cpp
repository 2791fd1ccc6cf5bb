/*
 * Draws where a geological plane and its beds meet the ground of a sheet, as a picture and, if
 * asked, as vectors for a GIS. outcropCommand checks names and options, guards the inputs, opens
 * the sheet, traces the plane and then writes the vectors before the picture. The writers for GIS
 * formats are pointers that the program must set before the command runs; without the one needed,
 * the command ends with an error. wantsGdal answers from the raw arguments whether a command line
 * needs those writers.
 */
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
#include "memtool/PlaneTraces.h"
#include "memtool/SheetFrame.h"
#include "memtool/SheetOpening.h"
#include "sheet/AtomicFile.h"
#include "sheet/CellSpacing.h"
#include "ui/PngFile.h"

namespace memtool {

namespace {

// Compares the last extension exactly, so ".PNG" does not match ".png".
bool endsWith(const std::string& name, const char* extension) {
    return std::filesystem::path(name).extension() == extension;
}

// Null until the setters below are called; outcropCommand tests the one it needs before any file
// is written.
GeoPackageWriter geoPackageWriter = nullptr;
GisLayerWriters gisLayerWriters;

// The vectors as layers a GIS opens without a question, as every trace on the ground writes
// them; the window's own arithmetic writes the one file it always wrote.
bool writesLayers(const OutcropRequest& request) {
    return !request.nominalCells;
}

// The files the vectors go to: each is an output the guard looks at.
std::vector<std::filesystem::path> vectorFiles(const OutcropRequest& request, bool withBeds) {
    // A GeoPackage holds all its layers in one file, and the nominal cells' GeoJSON is one file
    // too. Otherwise each layer has its own GeoJSON file, and beds can add to them, so the guard
    // needs every name.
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

// `written` stays empty without vectors and with nominal cells, and then nothing is printed.
// Layers of a GeoPackage share a file name, so the table is named as well.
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

}  // namespace

void setGeoPackageWriter(GeoPackageWriter writer) {
    geoPackageWriter = writer;
}

void setGisLayerWriters(GisLayerWriters writers) {
    gisLayerWriters = writers;
}

// Works on the raw arguments because the choice of program comes before the options are parsed.
// The extension test also catches the joined form, "--geojson=out.gpkg".
bool wantsGdal(int argc, char** argv) {
    bool vectors = false, nominal = false;
    // The program's name and the command come first and are skipped.
    for (int k = 2; k < argc; ++k) {
        const std::string_view argument = argv[k];
        // A GeoPackage needs the library with nominal cells as well, so this answer does not wait
        // for the rest of the arguments.
        if (endsWith(argv[k], ".gpkg")) {
            return true;
        }
        vectors = vectors || argument == "--geojson" || argument.starts_with("--geojson=");
        nominal = nominal || argument == "--nominal-cells";
    }
    return vectors && !nominal;
}

namespace {}  // namespace

int outcropCommand(const OutcropRequest& request, std::ostream& out, std::ostream& err) {
    if (!endsWith(request.picture, ".bmp") && !endsWith(request.picture, ".png")) {
        throw UsageError(request.picture + ": the picture's name must end in .bmp or .png");
    }
    const bool geoPackage = endsWith(request.vectors, ".gpkg");
    if (!request.vectors.empty() && !endsWith(request.vectors, ".geojson") &&
        !endsWith(request.vectors, ".json") && !geoPackage) {
        throw UsageError(request.vectors + ": the vectors' name must end in .geojson or .gpkg");
    }
    // The beds are needed before the sheet is opened, as they decide which vector files the guard
    // has to look at.
    const geology::BedSequence beds = checkPlaneOptions(request.plane, "outcrop");
    std::optional<geo::Datum> datum = parseDatum(request.datum);
    // Every output is compared with the sheet's own files before anything is read or written, so
    // that a mistyped name cannot replace the sheet.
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
    // One trace serves both outputs: its figures are drawn on the picture, and its heights and dip
    // go into the vectors too, so the two agree.
    const Trace trace = traceOf(*sheet, request.plane, request.enlarged, frame, out);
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
    // Nominal cells with a GeoPackage use the other writer, which takes finished GeoJSON text. A
    // plain GeoJSON file with nominal cells needs neither writer.
    if (!request.vectors.empty() && !writesLayers(request) && geoPackage && !geoPackageWriter) {
        err << "memtool: this program was built without the GeoPackage writer\n";
        return kUsage;
    }
    try {
        if (!request.vectors.empty()) {
            // Only vectors cannot do without the sheet's place on the earth; a picture alone goes
            // on without it.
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
                // Both nominal forms start from the same GeoJSON text: it is handed to the
                // GeoPackage writer or written to the file as it is.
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
        // The picture comes after the vectors, so when they fail no picture is written; when the
        // picture fails, the vectors are already on disk.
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
    // Told last, so a command that failed on the picture does not list its vectors as done.
    tellWritten(written, geoPackage, out);
    return kSuccess;
}

}  // namespace memtool
