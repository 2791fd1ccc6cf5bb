/*
 * Samples one sheet along a line and writes the samples as CSV or JSON, with an SVG figure beside
 * them when one is asked for. The option texts are parsed before the sheet is opened, so a mistake
 * in them is told without reading it. The sheet's frame then decides between the window's square
 * cells and the ground, and both ways fill the same Section. The figure and the rows are made from
 * that Section alone, and its cosDip must belong to the plane heights in its samples, since beds
 * are measured with the two together.
 */
#include "memtool/SectionCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "geo/MapPlacement.h"
#include "geology/ApparentDip.h"
#include "geology/TracedPlane.h"
#include "maps/OutcropPlane.h"
#include "memtool/CliSupport.h"
#include "memtool/EnglishTable.h"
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
#include "wording/Translation.h"

namespace memtool {

namespace {

// Both output forms round through this text: 12.3 is written "12.30" in the CSV, and JSON reads
// that text back to the number 12.3.
std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A section as the command measured it: its samples, and what its figure states of them.
struct Section {
    std::vector<profiles::SectionSample> samples;
    double length = 0;
    // The ends as whole map pixels, from which the figure's end labels are made. On square cells
    // the line itself runs between them; on the ground it keeps the unrounded positions.
    std::pair<std::int16_t, std::int16_t> fromPixel, toPixel;
    geo::SectionMeasure measure = geo::SectionMeasure::ground;
    double bearing = 0;  // from A to B, as the measure has it
    // Empty when no plane was given.
    std::optional<geo::SectionPlane> plane;
    double cosDip = 1;  // of the plane, as its heights were made
};

// The plane's statement in a section along the line of the given bearing in the plane's frame:
// the plane and the line are straight there, so it shows one apparent dip all along.
geo::SectionPlane planeStated(std::string strike, std::string dip, const geology::Plane& plane,
                              double gridBearing) {
    return {std::move(strike), std::move(dip), "", "",
            geology::apparentDipAlong(plane.dipDegrees(), plane.dipAzimuthDegrees(), gridBearing)};
}

// The drag a user makes with the section tool, over the plane's heights as the tool's trace
// leaves them (all 0 without a plane), on the window's square cells.
Section windowSection(const sheet::ViewerSheet& sheet, const SectionRequest& request,
                      const SheetFrame& frame, MapPosition from, MapPosition to,
                      const std::optional<PositionText>& reference,
                      const geology::Attitude& attitude) {
    // A dip of 30.5 differs from its floor, 30, and is refused, while 30 passes. The reference is
    // tested first because the attitude holds nothing stated without one.
    if (reference && attitude.dip != std::floor(attitude.dip)) {
        throw UsageError("--dip " + request.dip +
                         ": the window's square cells take whole degrees, as its dip does");
    }
    Section section;
    section.measure = geo::SectionMeasure::squareCells;
    // Rounding comes before the line is made, so the bearing, the samples and the length all
    // follow the whole pixels rather than the positions given.
    section.fromPixel = mapPixel({static_cast<float>(from.x), static_cast<float>(from.y)});
    section.toPixel = mapPixel({static_cast<float>(to.x), static_cast<float>(to.y)});
    const double spacing = sheet::nominalCellMetres(request.enlarged);
    const profiles::SectionLine line =
        profiles::sectionLineOf(section.fromPixel.first, section.fromPixel.second,
                                section.toPixel.first, section.toPixel.second);
    section.bearing = profiles::gridBearing(profiles::windowLine(line), frame.grid);
    // sectionSamples takes plane heights in either case, so the table is made even without a plane
    // and filled only when there is a reference.
    auto heights = std::make_unique<geology::PlaneHeights>();
    if (reference) {
        const geo::GeoExtent extent = frame.placement ? frame.placement->extent : geo::GeoExtent{};
        const MapPosition at = mapPositionOf(*reference, extent);
        // The attitude passes through the tool's own plane first, and the heights, cosDip and the
        // stated dip are then taken from that. Building the geology::Plane straight from the
        // attitude could give heights that differ from the window's.
        const maps::OutcropPlane tool = planeAt(
            sheet.elevation, {static_cast<float>(at.x), static_cast<float>(at.y)}, attitude);
        const geology::Plane plane = maps::planeOf(tool, frame.grid);
        geology::fillPlaneHeights(plane, frame.grid, *heights);
        section.cosDip = plane.cosDipFactor();
        // As the window's boxes show the plane (a level one's word is the figure's to give).
        section.plane =
            planeStated(geology::quadrantStrike(attitude.strike),
                        geology::dipText(tool.dipAngle, tool.dipAzimuth), plane, section.bearing);
    }
    section.samples = profiles::sectionSamples(line, sheet.elevation, *heights, spacing);
    section.length = profiles::lineLength(line, spacing);
    return section;
}

// The line between the positions given, sampled at both ends, with the plane of the stated
// attitude through the centre of the reference cell, where the cells stand on the ground.
Section groundSection(const sheet::ViewerSheet& sheet, const SheetFrame& frame, MapPosition from,
                      MapPosition to, const PositionText& fromText, const PositionText& toText,
                      const std::optional<PositionText>& reference,
                      const geology::Attitude& attitude) {
    // Each end travels with its text and option name, so the message names the one at fault; when
    // both are off the map, --from is told.
    for (const auto& [position, text, option] :
         {std::tuple{from, fromText, "--from"}, std::tuple{to, toText, "--to"}}) {
        if (!onMap(position)) {
            throw UsageError(std::string(option) + " " + describe(text) +
                             ": off the sheet, whose map is 400 x 400 pixels");
        }
    }
    // Stays empty without a plane; groundSamples is then handed an empty plane too.
    std::optional<GroundPlane> ground;
    if (reference) {
        ground = planeAtCell(sheet, frame, *reference, attitude);
    }
    // Two map pixels make one cell, so positions are halved. From 100,50 to 100,51 the line runs
    // from (50, 25) to (50, 25.5), half a cell long, and is refused; three pixels along a row make
    // 1.5 cells and pass.
    const profiles::GroundLine line{from.x / 2, from.y / 2, to.x / 2, to.y / 2};
    if (std::hypot(line.toX - line.fromX, line.toY - line.fromY) < 1) {
        throw UsageError("--from and --to: a line shorter than a cell has no samples");
    }
    Section section;
    section.fromPixel = mapPixel({static_cast<float>(from.x), static_cast<float>(from.y)});
    section.toPixel = mapPixel({static_cast<float>(to.x), static_cast<float>(to.y)});
    // Two bearings are kept apart here: this one, in the grid's own frame, goes with the plane's
    // attitude for the apparent dip, while section.bearing is the one the figure states.
    const double gridBearing = profiles::gridBearing(line, frame.grid);
    // A frame without ground reaches this function only when the sheet's placement is unknown, as
    // nominal frames go to windowSection.
    section.measure =
        frame.ground ? geo::SectionMeasure::ground : geo::SectionMeasure::placeUnknown;
    // The turn to true north is taken at the line's start, and the one value serves for the whole
    // line.
    section.bearing =
        frame.ground ? frame.ground->trueAzimuth(gridBearing, frame.grid.at(line.fromX, line.fromY))
                     : gridBearing;
    std::optional<geology::Plane> plane;
    if (ground) {
        plane = ground->plane;
        section.cosDip = ground->plane.cosDipFactor();
        // The grid bearing is passed, not section.bearing: the plane is held in the grid's frame,
        // and a true bearing would put the angle between line and dip out by the difference
        // between the two norths.
        section.plane =
            planeStated(ground->texts.strike, ground->texts.dip, ground->plane, gridBearing);
    }
    section.samples = profiles::groundSamples(line, sheet.elevation, frame.grid, plane);
    section.length = profiles::groundLength(line, frame.grid);
    return section;
}

// The figure in the language asked for; its file is written after, so that a failure to write
// it is told in memtool's English.
std::string figureOf(const Section& section, const SectionRequest& request,
                     const sheet::ViewerSheet& sheet,
                     const std::optional<geo::MapPlacement>& placement, bool withPlane,
                     const geology::BedSequence& beds) {
    // Held in a named variable so that it lives until the return, past the translate and
    // sectionSvg calls; an unnamed temporary would be gone by the next statement.
    const FigureLanguage language(request.japanese);
    geo::SectionProfile profile =
        profiles::figureProfile(section.samples, section.length, withPlane);
    profile.exaggeration = request.exaggeration;
    profile.title = sheet.header.placeName;
    profile.start =
        profiles::endPointText(section.fromPixel.first, section.fromPixel.second, placement);
    profile.end = profiles::endPointText(section.toPixel.first, section.toPixel.second, placement);
    profile.measure = section.measure;
    profile.squareCellMetres = sheet::nominalCellMetres(request.enlarged);
    profile.bearing = section.bearing;
    profile.plane = section.plane;
    // The level plane's text is compared in its untranslated form and only then replaced. The
    // change is made in the profile's copy, so the Section keeps the original text.
    if (profile.plane && profile.plane->dip == geology::kLevelDip) {
        profile.plane->dip = wording::translate("viewer", geology::kLevelDip);
    }
    if (!beds.thicknesses.empty()) {
        profiles::layBeds(profile, beds, section.cosDip);
    }
    return geo::sectionSvg(profile);
}

}  // namespace

// Faults in the options leave as UsageError, for the caller to handle; a sheet that cannot be
// opened or a figure that cannot be written is told on `err` and returns kBadInput.
int sectionCommand(const SectionRequest& request, std::ostream& out, std::ostream& err) {
    const PositionText fromText = parsePosition(request.from, "--from", false);
    const PositionText toText = parsePosition(request.to, "--to", false);
    // Any one of the three texts asks for a plane, and the test below then wants them all:
    // --strike alone makes this true and is refused, rather than being ignored.
    const bool withPlane = !request.at.empty() || !request.strike.empty() || !request.dip.empty();
    if (withPlane && (request.at.empty() || request.strike.empty() || request.dip.empty())) {
        throw UsageError("--at, --strike and --dip go together");
    }
    std::optional<PositionText> reference;
    // Zeroed and handed on even without a plane; both section functions read it only when the
    // reference is set.
    geology::Attitude attitude{};
    if (withPlane) {
        reference = parsePosition(request.at, "--at", false);
        attitude = parsePlane(request.strike, request.dip);
    }
    const geology::BedSequence beds = parseBeds(request.beds, request.bedsDownward);
    if (!beds.thicknesses.empty() && !withPlane) {
        throw UsageError("--beds are laid on a plane: give --at, --strike and --dip too");
    }
    const std::optional<geo::Datum> datum = parseDatum(request.datum);
    // The ending is compared exactly as written, so "a.SVG" is refused. The name is also held
    // against the sheet's own files before anything is read or written.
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
    const Section section =
        frame.nominal
            ? windowSection(*sheet, request, frame, from, to, reference, attitude)
            : groundSection(*sheet, frame, from, to, fromText, toText, reference, attitude);

    // The figure comes before the rows, so when it fails nothing has yet been written to `out`.
    if (!request.svg.empty()) {
        try {
            const std::string figure =
                figureOf(section, request, *sheet, frame.placement, withPlane, beds);
            // The whole text is ready before the file is touched. std::invalid_argument is caught
            // ahead of std::exception, its base, which would otherwise take it and turn a usage
            // error into kBadInput.
            sheet::writeFileAtomically(request.svg, figure, sheet::Durability::unflushed);
        } catch (const std::invalid_argument& empty) {
            // Thrown inside a handler, this leaves the function; the handler below belongs to the
            // same try and does not catch it.
            throw UsageError(empty.what());
        } catch (const std::exception& failure) {
            err << failureLine(failure.what());
            return kBadInput;
        }
    }
    // The window's section draws a plane below the sea at 0 m, and its samples have always been
    // written so; on the ground the plane's height is written as it is.
    auto planeOf = [&](const profiles::SectionSample& sample) {
        // A plane at -12.5 m is written as 0.00 in the window's arithmetic and as -12.50 on the
        // ground.
        return frame.nominal ? std::max(sample.plane, 0.0) : sample.plane;
    };
    // The bed the ground of a sample lies in, as the map's beds are measured from the plane.
    auto bedOf = [&](const profiles::SectionSample& sample) -> std::optional<int> {
        // Without an elevation there is no height above the plane to measure, so the bed stays
        // empty: null in JSON, an empty field in the CSV.
        if (sample.noData) {
            return std::nullopt;
        }
        // The height difference is vertical, but beds have true thicknesses, measured square to
        // the plane: at a dip of 60°, 40 m of height is 20 m across the beds. sample.plane is used
        // as it is, not planeOf's value, so the floor at 0 m does not move a bed's limits.
        return geology::bedAt(
            geology::normalDistance(sample.elevation - sample.plane, section.cosDip), beds);
    };
    const bool withBeds = !beds.thicknesses.empty();
    if (request.json) {
        // Both forms carry distances and plane heights to the centimetre, as the CSV always has.
        nlohmann::ordered_json described = nlohmann::ordered_json::array();
        int i = 0;
        for (const profiles::SectionSample& sample : section.samples) {
            nlohmann::ordered_json item = {{"sample", i++},
                                           {"column", sample.cell.column},
                                           {"row", sample.cell.row},
                                           {"distance_m", std::stod(twoDecimals(sample.distance))},
                                           {"elevation_m", sample.elevation},
                                           {"no_data", sample.noData}};
            if (withPlane) {
                item["plane_m"] = std::stod(twoDecimals(planeOf(sample)));
            }
            if (withBeds) {
                const std::optional<int> bed = bedOf(sample);
                // An empty ordered_json is null, so the key is there for every sample once beds
                // are laid.
                item["bed"] = bed ? nlohmann::ordered_json(*bed) : nlohmann::ordered_json();
            }
            described.push_back(item);
        }
        out << described.dump(2) << "\n";
        return kSuccess;
    }
    // The optional columns must keep the order and conditions of the fields written in the loop. A
    // bed column never comes without plane_m, since beds without a plane were refused above.
    out << "sample,column,row,distance_m,elevation_m,no_data" << (withPlane ? ",plane_m" : "")
        << (withBeds ? ",bed" : "") << "\n";
    int i = 0;
    for (const profiles::SectionSample& sample : section.samples) {
        out << i++ << "," << sample.cell.column << "," << sample.cell.row << ","
            << twoDecimals(sample.distance) << "," << sample.elevation << ","
            << (sample.noData ? 1 : 0);
        if (withPlane) {
            out << "," << twoDecimals(planeOf(sample));
        }
        if (withBeds) {
            const std::optional<int> bed = bedOf(sample);
            out << "," << (bed ? std::to_string(*bed) : "");
        }
        out << "\n";
    }
    return kSuccess;
}

}  // namespace memtool
