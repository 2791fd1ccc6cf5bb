#include "memtool/SectionCommand.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "memtool/Cli.h"
#include "memtool/CliSupport.h"
#include "memtool/FailureLine.h"
#include "memtool/HeadlessViewer.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/SheetInfo.h"
#include "sheet/AtomicFile.h"
#include "viewer/SectionExport.h"
#include "viewer/SectionSamples.h"
#include "viewer/ViewerParams.h"

namespace memtool {

namespace {

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

int sectionCommand(const SectionRequest& request, std::ostream& out, std::ostream& err) {
    auto [fromX, fromY] = parsePoint(request.from, "--from", kMapPositions);
    auto [toX, toY] = parsePoint(request.to, "--to", kMapPositions);
    const bool withPlane = !request.at.empty() || !request.strike.empty() || !request.dip.empty();
    if (withPlane && (request.at.empty() || request.strike.empty() || request.dip.empty())) {
        throw UsageError("--at, --strike and --dip go together");
    }
    std::optional<std::pair<float, float>> reference;
    PlaneInNumbers plane{};
    if (withPlane) {
        reference = parsePoint(request.at, "--at", kMapPositions);
        plane = parsePlane(request.strike, request.dip);
    }
    if (!request.svg.empty()) {
        if (std::filesystem::path(request.svg).extension() != ".svg") {
            throw UsageError(request.svg + ": the figure's name must end in .svg");
        }
        refuseOutputOverInput(request.svg, {request.sheet});
    }
    const viewer::ViewerParams& params =
        request.enlarged ? viewer::tolmar2Params : viewer::tolmarParams;
    HeadlessViewer viewer(params);
    try {
        viewer.open(request.sheet);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    warnOfShortRecords(request.sheet, viewer.form().state().shortRecords, err);
    warnOfEnlargedName(request.sheet, request.enlarged, err);
    if (reference) {
        viewer.tracePlane(reference->first, reference->second, plane);
    }
    // The drag a user makes with the section tool, through the map's own mouse handlers.
    viewer::Form1& form = viewer.form();
    form.profileClick();
    form.picture1MouseDown(1, fromX, fromY);
    form.picture1MouseMove(1, toX, toY);
    form.picture1MouseUp(1, toX, toY);

    if (!request.svg.empty()) {
        try {
            geo::SectionProfile profile = viewer::sectionProfile(form);
            profile.exaggeration = request.exaggeration;
            sheet::writeFileAtomically(request.svg, geo::sectionSvg(profile),
                                       sheet::Durability::unflushed);
        } catch (const std::invalid_argument& empty) {
            throw UsageError(empty.what());
        } catch (const std::exception& failure) {
            err << failureLine(failure.what());
            return kBadInput;
        }
    }
    const std::vector<viewer::SectionSample> samples =
        viewer::sectionSamples(form.state(), params.cellSpacingMetres);
    if (request.json) {
        // Both forms carry distances and plane heights to the centimetre, as the CSV always has.
        nlohmann::ordered_json described = nlohmann::ordered_json::array();
        int i = 0;
        for (const viewer::SectionSample& sample : samples) {
            nlohmann::ordered_json item = {{"sample", i++},
                                           {"column", sample.cell.column},
                                           {"row", sample.cell.row},
                                           {"distance_m", std::stod(twoDecimals(sample.distance))},
                                           {"elevation_m", sample.elevation},
                                           {"no_data", sample.noData}};
            if (withPlane) {
                item["plane_m"] = std::stod(twoDecimals(sample.plane));
            }
            described.push_back(item);
        }
        out << described.dump(2) << "\n";
        return kSuccess;
    }
    out << "sample,column,row,distance_m,elevation_m,no_data" << (withPlane ? ",plane_m" : "")
        << "\n";
    int i = 0;
    for (const viewer::SectionSample& sample : samples) {
        out << i++ << "," << sample.cell.column << "," << sample.cell.row << ","
            << twoDecimals(sample.distance) << "," << sample.elevation << ","
            << (sample.noData ? 1 : 0);
        if (withPlane) {
            out << "," << twoDecimals(sample.plane);
        }
        out << "\n";
    }
    return kSuccess;
}

}  // namespace memtool
