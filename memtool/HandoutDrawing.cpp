#include "memtool/HandoutDrawing.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>

#include "geology/BedSequence.h"
#include "handouts/BedsMap.h"
#include "memtool/CliSupport.h"
#include "memtool/EnglishTable.h"
#include "memtool/GeoArguments.h"
#include "memtool/GroundPlanes.h"
#include "memtool/MapPositions.h"
#include "memtool/OptionNumbers.h"
#include "memtool/PlanArguments.h"
#include "memtool/PlaneArguments.h"
#include "memtool/SheetOpening.h"
#include "sheet/CellSpacing.h"

namespace memtool {

namespace {

bool isGeology(const DrawingOptions& options) {
    return options.kind.front() == "geology";
}
bool isBeds(const DrawingOptions& options) {
    return options.kind.front() == "beds";
}
bool hasPlane(const DrawingOptions& options) {
    return !options.at.empty() || !options.strike.empty() || !options.dip.empty() ||
           !options.threePoints.empty();
}

// A geological map file as a drawing: the room that reads map files gives it here.
std::unique_ptr<handouts::GeologicalMap> geologyOfMapFile(const std::string& mapFile,
                                                          const PreparedDrawing&) {
    throw UsageError("--kind geology " + mapFile +
                     ": this build does not read geological map files yet; draw a plane with "
                     "--kind beds");
}

std::string degreesText(double degrees) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", std::round(degrees * 10) / 10);
    return text;
}

}  // namespace

void addDrawingOptions(CLI::App& command, DrawingOptions& o) {
    command
        .add_option("--kind", o.kind,
                    "tint, contour (default), beds (a plane and its beds) or geology MAPFILE")
        ->expected(1, 2);
    command
        .add_option("--interval", o.interval,
                    "the tint's colour step or the contours' interval, as for render")
        ->transform(strictly(kDrawingInterval));
    command.add_option("--at", o.at, "X,Y: the plane's reference point, as for outcrop");
    command.add_option("--strike", o.strike, "the plane's strike, as for outcrop");
    command.add_option("--dip", o.dip, "the plane's dip, as for outcrop");
    command
        .add_option("--three-points", o.threePoints, "three points of a contact, as for outcrop")
        ->expected(3);
    command.add_option("--beds", o.beds, "20,35,50: beds of these true thicknesses (m)")
        ->check(bedThicknesses());
    command.add_flag("--beds-downward", o.bedsDownward, "lay the beds down from the plane");
    command.add_flag("--enlarged", o.enlarged, "a 10 m enlarged sheet");
    command.add_option("--datum", o.datum,
                       "the sheet's datum (default: its .datum file, else Tokyo)");
    command.add_option("--lang", o.lang, "the page's language: ja or en (default en)")
        ->check(CLI::IsMember({"ja", "en"}));
}

handouts::Say sayIn(const std::string& lang) {
    if (lang == "ja") {
        return [](const char* source) { return std::string(source); };
    }
    return [](const char* source) {
        const char* english = englishOf("handouts", source);
        return std::string(english ? english : source);
    };
}

void checkDrawingOptions(const DrawingOptions& o) {
    if (o.kind.empty()) {
        throw UsageError("--kind wants tint, contour, beds or geology MAPFILE");
    }
    const std::string& kind = o.kind.front();
    if (kind != "tint" && kind != "contour" && kind != "beds" && kind != "geology") {
        throw UsageError("--kind " + kind + ": wants tint, contour, beds or geology MAPFILE");
    }
    if ((kind == "geology") != (o.kind.size() == 2)) {
        throw UsageError(kind == "geology" ? "--kind geology wants the map file after it"
                                           : "--kind " + kind + " takes no file");
    }
    if (kind == "beds" && !hasPlane(o)) {
        throw UsageError(
            "--kind beds wants the plane: --at, --strike and --dip, or --three-points");
    }
    if (kind != "beds" && (hasPlane(o) || !o.beds.empty())) {
        throw UsageError("a plane and its beds go with --kind beds");
    }
    if (kind == "beds") {
        if (!o.threePoints.empty()) {
            if (!o.at.empty() || !o.strike.empty() || !o.dip.empty()) {
                throw UsageError("--three-points takes the place of --at, --strike and --dip");
            }
            for (const std::string& point : o.threePoints) {
                parsePosition(point, "--three-points", true);
            }
        } else {
            if (o.at.empty() || o.strike.empty() || o.dip.empty()) {
                throw UsageError("the plane wants --at, --strike and --dip, or --three-points");
            }
            parsePosition(o.at, "--at", false);
            parsePlane(o.strike, o.dip);
        }
    }
    parseDatum(o.datum);
    planChoice(kind == "tint" ? "tint" : "contour", o.interval);
}

PreparedDrawing prepareDrawing(const std::string& sheetPath, const DrawingOptions& o,
                               std::ostream& out, std::ostream& err) {
    checkDrawingOptions(o);
    PreparedDrawing drawing;
    drawing.say = sayIn(o.lang);
    drawing.sheet = openSheet(sheetPath, o.enlarged, err);
    drawing.frame.emplace(
        sheetFrame(*drawing.sheet, sheetPath, o.enlarged, false, parseDatum(o.datum), err));
    const SheetFrame& frame = *drawing.frame;
    const double nominal = sheet::nominalCellMetres(o.enlarged);
    const geo::CellSize cell =
        frame.ground ? frame.ground->cellSize() : geo::CellSize{nominal, nominal};
    drawing.pageSheet.reset(new handouts::PageSheet{
        drawing.sheet->elevation, sheet::sheetCodeOf(drawing.sheet->headerRecord),
        drawing.sheet->header.placeName, frame.grid, frame.ground, cell.eastWest, cell.northSouth,
        o.enlarged});
    const std::string& kind = o.kind.front();
    const PlanChoice plan = planChoice(kind == "tint" ? "tint" : "contour", o.interval);
    drawing.choice.interval = plan.interval;
    drawing.choice.drawing = kind == "tint"      ? handouts::Drawing::tint
                             : kind == "contour" ? handouts::Drawing::contour
                                                 : handouts::Drawing::geology;
    if (isBeds(o)) {
        GroundPlane ground{};
        if (o.threePoints.empty()) {
            ground = planeAtCell(*drawing.sheet, frame, parsePosition(o.at, "--at", false),
                                 parsePlane(o.strike, o.dip));
        } else {
            std::vector<PositionText> points;
            for (const std::string& point : o.threePoints) {
                points.push_back(parsePosition(point, "--three-points", true));
            }
            ground = planeThroughPoints(*drawing.sheet, frame, points);
            out << "plane through the three points: " << describePlane(ground) << "\n";
        }
        geology::BedSequence beds;
        if (!o.beds.empty()) {
            beds = {geology::parseThicknesses(o.beds), o.bedsDownward
                                                           ? geology::BedSequence::Way::downward
                                                           : geology::BedSequence::Way::upward};
        }
        // The page stands true north up, so a direction on it is its bearing from true north.
        constexpr double kRadian = std::numbers::pi / 180;
        handouts::AttitudeMark mark{{ground.reference.x / 2, ground.reference.y / 2},
                                    (ground.dipDirection - 90) * kRadian,
                                    ground.dipDirection * kRadian,
                                    degreesText(ground.dip),
                                    ground.dip == 0};
        drawing.geology = std::make_unique<handouts::BedsMap>(
            drawing.sheet->elevation, ground.plane, frame.grid, beds, mark, drawing.say);
    } else if (isGeology(o)) {
        drawing.geology = geologyOfMapFile(o.kind[1], drawing);
    }
    drawing.choice.geology = drawing.geology.get();
    return drawing;
}

std::pair<double, double> sectionEnd(const std::string& text, const PreparedDrawing& drawing) {
    const PositionText position = parsePosition(text, "--section", false);
    const geo::GeoExtent extent =
        drawing.frame->placement ? drawing.frame->placement->extent : geo::GeoExtent{};
    if (position.geographic && !drawing.frame->placement) {
        throw UsageError("--section " + text +
                         ": where this sheet lies is not known; give map pixels");
    }
    const MapPosition at = mapPositionOf(position, extent);
    if (!onMap(at)) {
        throw UsageError("--section " + describe(position) + ": off the sheet");
    }
    return {at.x / 2, at.y / 2};
}

std::string creditDate() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    }
    std::tm day{};
    gmtime_r(&now, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

}  // namespace memtool
