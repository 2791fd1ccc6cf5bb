#include "memtool/SectionCommand.h"
#include "memtool/SheetPlacement.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "geo/MapPlacement.h"
#include "geology/TracedPlane.h"
#include "maps/OutcropPlane.h"
#include "memtool/CliSupport.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/GroundPlanes.h"
#include "memtool/MapPositions.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/PlaneArguments.h"
#include "memtool/SheetFrame.h"
#include "memtool/SheetOpening.h"
#include "profiles/FigureProfile.h"
#include "profiles/GroundSection.h"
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
    const PositionText fromText = parsePosition(request.from, "--from", false);
    const PositionText toText = parsePosition(request.to, "--to", false);
    const bool withPlane = !request.at.empty() || !request.strike.empty() || !request.dip.empty();
    if (withPlane && (request.at.empty() || request.strike.empty() || request.dip.empty())) {
        throw UsageError("--at, --strike and --dip go together");
    }
    std::optional<PositionText> reference;
    geology::Attitude attitude{};
    if (withPlane) {
        reference = parsePosition(request.at, "--at", false);
        attitude = parsePlane(request.strike, request.dip);
    }
    const std::optional<geo::Datum> datum = parseDatum(request.datum);
    if (!request.svg.empty()) {
        if (std::filesystem::path(request.svg).extension() != ".svg") {
            throw UsageError(request.svg + ": the figure's name must end in .svg");
        }
        refuseOutputOverInput(request.svg, sheetFiles({request.sheet}));
    }
    std::unique_ptr<sheet::ViewerSheet> sheet;
    try {
        sheet = openSheet(request.sheet, request.enlarged, err);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    const SheetFrame frame =
        sheetFrame(*sheet, request.sheet, request.enlarged, request.nominalCells, datum, err);
    const geo::GeoExtent extent = frame.placement ? frame.placement->extent : geo::GeoExtent{};
    const MapPosition from = mapPositionOf(fromText, extent);
    const MapPosition to = mapPositionOf(toText, extent);
    std::vector<profiles::SectionSample> samples;
    double length = 0;
    std::pair<std::int16_t, std::int16_t> fromPixel, toPixel;
    if (frame.nominal) {
        if (withPlane && attitude.dip != std::floor(attitude.dip)) {
            throw UsageError("--dip " + request.dip +
                             ": the window's square cells take whole degrees, as its dip does");
        }
        // The drag a user makes with the section tool, over the plane's heights as the tool's
        // trace leaves them (all 0 without a plane).
        fromPixel = mapPixel({static_cast<float>(from.x), static_cast<float>(from.y)});
        toPixel = mapPixel({static_cast<float>(to.x), static_cast<float>(to.y)});
        const double spacing = sheet::nominalCellMetres(request.enlarged);
        auto heights = std::make_unique<geology::PlaneHeights>();
        if (reference) {
            const MapPosition at = mapPositionOf(*reference, extent);
            geology::fillPlaneHeights(
                maps::planeOf(
                    planeAt(sheet->elevation, {static_cast<float>(at.x), static_cast<float>(at.y)},
                            attitude),
                    frame.grid),
                frame.grid, *heights);
        }
        const profiles::SectionLine line = profiles::sectionLineOf(
            fromPixel.first, fromPixel.second, toPixel.first, toPixel.second);
        samples = profiles::sectionSamples(line, sheet->elevation, *heights, spacing);
        length = profiles::lineLength(line, spacing);
    } else {
        for (const auto& [position, text, option] :
             {std::tuple{from, fromText, "--from"}, std::tuple{to, toText, "--to"}}) {
            if (!onMap(position)) {
                throw UsageError(std::string(option) + " " + describe(text) +
                                 ": off the sheet, whose map is 400 x 400 pixels");
            }
        }
        std::optional<geology::Plane> plane;
        if (reference) {
            plane = planeAtCell(*sheet, frame, *reference, attitude).plane;
        }
        const profiles::GroundLine line{from.x / 2, from.y / 2, to.x / 2, to.y / 2};
        if (std::hypot(line.toX - line.fromX, line.toY - line.fromY) < 1) {
            throw UsageError("--from and --to: a line shorter than a cell has no samples");
        }
        samples = profiles::groundSamples(line, sheet->elevation, frame.grid, plane);
        length = profiles::groundLength(line, frame.grid);
        fromPixel = mapPixel({static_cast<float>(from.x), static_cast<float>(from.y)});
        toPixel = mapPixel({static_cast<float>(to.x), static_cast<float>(to.y)});
    }

    if (!request.svg.empty()) {
        try {
            geo::SectionProfile profile = profiles::figureProfile(samples, length, withPlane);
            profile.exaggeration = request.exaggeration;
            profile.title = sheet->header.placeName;
            std::optional<geo::MapPlacement> placement =
                sheetPlacement(*sheet, request.sheet, request.enlarged, std::nullopt, datum);
            profile.start = profiles::endPointText(fromPixel.first, fromPixel.second, placement);
            profile.end = profiles::endPointText(toPixel.first, toPixel.second, placement);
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
