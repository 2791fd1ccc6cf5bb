#include "memtool/OutcropCommand.h"

#include "memtool/Cli.h"
#include "memtool/CliSupport.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/HeadlessViewer.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/PictureGeoreference.h"
#include "numbers/TypedNumbers.h"
#include "sheet/AtomicFile.h"
#include "ui/PngFile.h"
#include "viewer/OutcropExport.h"

namespace memtool {

namespace {

HeadlessViewer::Plan planNamed(const std::string& kind) {
    if (kind == "contour")
        return HeadlessViewer::Plan::contour;
    if (kind == "model")
        return HeadlessViewer::Plan::model;
    return HeadlessViewer::Plan::tint;
}

bool endsWith(const std::string& name, const char* extension) {
    return std::filesystem::path(name).extension() == extension;
}

GeoPackageWriter geoPackageWriter = nullptr;

HeadlessViewer::ContactClick contactClick(const std::string& text) {
    const std::size_t first = text.find(','), last = text.rfind(',');
    if (first == last) {
        auto [x, y] = parsePoint(text, "--three-points", kMapPositions);
        return {x, y, ""};
    }
    auto [x, y] = parsePoint(text.substr(0, last), "--three-points", kMapPositions);
    // Typed into the window's box as the value read: "+900" and "0900" are 900 there too.
    const double elevation = strictNumber(text.substr(last + 1), kStatedElevation);
    return {x, y, numbers::plainText(elevation)};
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

bool wantsGeoPackage(int argc, char** argv) {
    for (int k = 2; k < argc; ++k) {
        if (endsWith(argv[k], ".gpkg")) {
            return true;
        }
    }
    return false;
}

int outcropCommand(const OutcropRequest& request, std::ostream& err) {
    if (!endsWith(request.picture, ".bmp") && !endsWith(request.picture, ".png")) {
        throw UsageError(request.picture + ": the picture's name must end in .bmp or .png");
    }
    const bool geoPackage = endsWith(request.vectors, ".gpkg");
    if (!request.vectors.empty() && !endsWith(request.vectors, ".geojson") &&
        !endsWith(request.vectors, ".json") && !geoPackage) {
        throw UsageError(request.vectors + ": the vectors' name must end in .geojson or .gpkg");
    }
    if (geoPackage && !geoPackageWriter) {
        err << "memtool: this program was built without the GeoPackage writer\n";
        return kUsage;
    }
    refuseMixedPlanes(request);
    std::vector<HeadlessViewer::ContactClick> contacts;
    std::optional<PlaneInNumbers> plane;
    std::pair<float, float> at;
    if (request.threePoints.empty()) {
        at = parsePoint(request.at, "--at", kMapPositions);
        plane = parsePlane(request.strike, request.dip);
    } else {
        for (const std::string& point : request.threePoints) {
            contacts.push_back(contactClick(point));
        }
    }
    std::optional<geo::Datum> datum = parseDatum(request.datum);
    refuseOutputOverInput(request.picture, {request.sheet});
    if (!request.vectors.empty()) {
        refuseOutputOverInput(request.vectors, {request.sheet});
    }

    HeadlessViewer viewer(request.enlarged ? viewer::tolmar2Params : viewer::tolmarParams);
    try {
        viewer.open(request.sheet);
        viewer.draw(planNamed(request.kind), request.interval);
    } catch (const std::invalid_argument& wrongInterval) {
        throw UsageError(wrongInterval.what());
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    if (plane) {
        viewer.tracePlane(at.first, at.second, *plane);
    } else {
        viewer.traceThreePoints(contacts);
    }
    if (!request.beds.empty()) {
        viewer.layBeds(request.beds, !request.bedsDownward);
    }
    try {
        std::optional<geo::MapPlacement> placement = geo::placementOf(
            viewer.form().headerInUse(), request.sheet, request.enlarged, std::nullopt, datum);
        if (!request.vectors.empty()) {
            if (!placement) {
                err << "memtool: " << request.sheet
                    << ": where this enlarged sheet lies is not known: name it "
                       "<code>_<x>_<y>.mem\n";
                return kBadInput;
            }
            std::string trace = viewer::traceGeoJson(viewer.form().state(), *placement);
            if (geoPackage) {
                geoPackageWriter(request.vectors, trace);
            } else {
                sheet::writeFileAtomically(request.vectors, trace, sheet::Durability::unflushed);
            }
        }
        if (endsWith(request.picture, ".png")) {
            ui::savePng(viewer.form().map(), request.picture);
        } else {
            viewer.form().map().saveBmp(request.picture);
        }
        georeferencePicture(viewer.form(), request.sheet, request.picture, std::nullopt, datum,
                            err);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace memtool
