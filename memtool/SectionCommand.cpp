#include "memtool/SectionCommand.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "geo/MapPlacement.h"
#include "geology/TracedPlane.h"
#include "maps/OutcropPlane.h"
#include "memtool/CliSupport.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/OutputGuard.h"
#include "memtool/PlaneArguments.h"
#include "memtool/SheetOpening.h"
#include "profiles/FigureProfile.h"
#include "profiles/SectionSamples.h"
#include "sheet/AtomicFile.h"
#include "sheet/CellSpacing.h"

namespace memtool {

namespace {

std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

int sectionCommand(const SectionRequest& request, std::ostream& out, std::ostream& err) {
    const auto from = mapPixel(parsePoint(request.from, "--from"));
    const auto to = mapPixel(parsePoint(request.to, "--to"));
    const bool withPlane = !request.at.empty() || !request.strike.empty() || !request.dip.empty();
    if (withPlane && (request.at.empty() || request.strike.empty() || request.dip.empty())) {
        throw UsageError("--at, --strike and --dip go together");
    }
    std::optional<std::pair<float, float>> reference;
    geology::Attitude attitude{};
    if (withPlane) {
        reference = parsePoint(request.at, "--at");
        attitude = parsePlane(request.strike, request.dip);
    }
    const std::optional<geo::Datum> datum = parseDatum(request.datum);
    if (!request.svg.empty()) {
        if (std::filesystem::path(request.svg).extension() != ".svg") {
            throw UsageError(request.svg + ": the figure's name must end in .svg");
        }
        refuseOutputOverInput(request.svg, {request.sheet});
    }
    std::unique_ptr<sheet::ViewerSheet> sheet;
    try {
        sheet = openSheet(request.sheet, request.enlarged, err);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    const double spacing = sheet::nominalCellMetres(request.enlarged);
    // The plane's heights as a trace leaves them; all 0 without a plane.
    auto heights = std::make_unique<geology::PlaneHeights>();
    if (reference) {
        const geology::GridFrame frame = geology::GridFrame::squareCells(spacing);
        geology::fillPlaneHeights(
            maps::planeOf(planeAt(sheet->elevation, *reference, attitude), frame), frame, *heights);
    }
    // The line a drag with the section tool makes.
    const profiles::SectionLine line =
        profiles::sectionLineOf(from.first, from.second, to.first, to.second);
    const std::vector<profiles::SectionSample> samples =
        profiles::sectionSamples(line, sheet->elevation, *heights, spacing);

    if (!request.svg.empty()) {
        try {
            geo::SectionProfile profile =
                profiles::figureProfile(samples, profiles::lineLength(line, spacing), withPlane);
            profile.exaggeration = request.exaggeration;
            profile.title = sheet->header.placeName;
            std::optional<geo::MapPlacement> placement = geo::placementOf(
                sheet->header, request.sheet, request.enlarged, std::nullopt, datum);
            profile.start = profiles::endPointText(from.first, from.second, placement);
            profile.end = profiles::endPointText(to.first, to.second, placement);
            sheet::writeFileAtomically(request.svg, geo::sectionSvg(profile),
                                       sheet::Durability::unflushed);
        } catch (const std::invalid_argument& empty) {
            throw UsageError(empty.what());
        } catch (const std::exception& failure) {
            err << failureLine(failure.what());
            return kBadInput;
        }
    }
    if (request.json) {
        // Both forms carry distances and plane heights to the centimetre, as the CSV always has.
        nlohmann::ordered_json described = nlohmann::ordered_json::array();
        int i = 0;
        for (const profiles::SectionSample& sample : samples) {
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
    for (const profiles::SectionSample& sample : samples) {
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
