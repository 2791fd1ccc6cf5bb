/*
 * Turns a command's drawing options into a sheet that has been read and a drawing ready for a
 * page. The option texts are checked before any file is opened; then the map file is read, if
 * there is one, because it can settle the datum and the enlargement that the sheet and its frame
 * are opened with. The frame in turn gives the cell size and the grid on which beds or a
 * geological map are laid. Everything ends up in one PreparedDrawing, which owns the parts that
 * its drawing choice points into and which the section positions are later read against.
 */
#include "memtool/HandoutDrawing.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <numbers>

#include "geology/BedSequence.h"
#include "geomap/PageGeology.h"
#include "handouts/BedsMap.h"
#include "memtool/CliSupport.h"
#include "memtool/EnglishTable.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/GroundPlanes.h"
#include "memtool/MapFileSheet.h"
#include "memtool/MapPositions.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/PlanArguments.h"
#include "memtool/PlaneArguments.h"
#include "memtool/SheetOpening.h"
#include "sheet/CellSpacing.h"

namespace memtool {

namespace {

// Needs a kind that is not empty: the default in DrawingOptions gives one, and checkDrawingOptions
// refuses an empty list.
bool isGeology(const DrawingOptions& options) {
    return options.kind.front() == "geology";
}
bool isBeds(const DrawingOptions& options) {
    return options.kind.front() == "beds";
}

// The place of the unit whose base --contact names, the youngest's base when it names none.
std::size_t contactOf(const geomap::GeologicalMap& map, const std::string& name) {
    // Contact k is the base of unit k, counted from the youngest, so 0 is the youngest unit's
    // base. A unit beyond the last contact has no base here and is refused like an unknown name.
    if (name.empty()) {
        return 0;
    }
    std::string names;
    for (std::size_t k = 0; k < map.contacts().size(); ++k) {
        if (map.units()[k].name == name) {
            return k;
        }
        names += (names.empty() ? "" : ", ") + map.units()[k].name;
    }
    throw UsageError("--contact " + name +
                     ": names no unit with a base on this map; the contacts are the bases of " +
                     names);
}

// Rounds to a tenth and lets %g drop a trailing zero: 29.74 gives "29.7", and 29.96 gives "30".
std::string degreesText(double degrees) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", std::round(degrees * 10) / 10);
    return text;
}

}  // namespace

void addDrawingOptions(CLI::App& command, DrawingOptions& o) {
    // Takes one or two words so that geology can carry its map file in the same option;
    // checkDrawingOptions decides which kinds may have the second.
    command
        .add_option("--kind", o.kind,
                    "tint, contour (default), beds (a plane and its beds) or geology MAPFILE")
        ->expected(1, 2);
    command
        .add_option("--interval", o.interval,
                    "the tint's colour step or the contours' interval, as for render")
        ->transform(strictly(kDrawingInterval));
    addPlaneOptions(command, o.plane);
    command.add_option("--contact", o.contact,
                       "NAME: with a map file, the structure contours of the base of unit NAME "
                       "(default: the youngest unit's base)");
    command.add_flag("--enlarged", o.enlarged, "a 10 m enlarged sheet");
    command.add_option("--datum", o.datum,
                       "the sheet's datum (default: the map file's, else the sheet's .datum "
                       "file, else Tokyo)");
    command.add_option("--lang", o.lang, "the page's language: ja or en (default en)")
        ->check(CLI::IsMember({"ja", "en"}));
}

// The source texts themselves serve as the Japanese. For any other language the English table is
// asked, and a text it lacks is shown as it stands in the source.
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
    // Both sides must agree: geology with one word fails, and so does any other kind with two.
    // Once this has passed, kind[1] exists exactly when the kind is geology.
    if ((kind == "geology") != (o.kind.size() == 2)) {
        throw UsageError(kind == "geology" ? "--kind geology wants the map file after it"
                                           : "--kind " + kind + " takes no file");
    }
    if (kind == "beds" && !o.plane.given()) {
        throw UsageError(
            "--kind beds wants the plane: --at, --strike and --dip, or --three-points");
    }
    if (kind != "beds" && (o.plane.given() || !o.plane.beds.empty())) {
        throw UsageError("a plane and its beds go with --kind beds");
    }
    if (kind != "geology" && !o.contact.empty()) {
        throw UsageError("--contact goes with a map file (--kind geology MAPFILE)");
    }
    if (kind == "beds") {
        checkPlaneOptions(o.plane, "the plane");
    }
    // The results are dropped here. The calls are made so that a datum or interval they refuse
    // ends the command before a file is read; drawingOf calls them again for the values.
    parseDatum(o.datum);
    planChoice(kind == "tint" ? "tint" : "contour", o.interval);
}

// The drawing made, or the first failure thrown.
static PreparedDrawing drawingOf(const std::string& sheetPath, const DrawingOptions& o,
                                 std::ostream& out, std::ostream& err) {
    // The uses of kind.front() and kind[1] below rely on this check.
    checkDrawingOptions(o);
    PreparedDrawing drawing;
    drawing.say = sayIn(o.lang);
    // A map file states its sheet's datum and whether it is enlarged; --datum still decides.
    std::optional<geomap::MapDocument> mapFile;
    if (isGeology(o)) {
        mapFile = mapFileOf(o.kind[1], sheetPath);
    }
    // Either source is enough to make the sheet an enlarged one; the option cannot turn off what
    // the map file states.
    const bool enlarged = o.enlarged || (mapFile && mapFile->enlarged);
    std::optional<geo::Datum> datum = parseDatum(o.datum);
    if (!datum && mapFile) {
        datum = mapFile->datum;
    }
    drawing.sheet = openSheet(sheetPath, enlarged, err);
    drawing.frame.emplace(sheetFrame(*drawing.sheet, sheetPath, enlarged, false, datum, err));
    const SheetFrame& frame = *drawing.frame;
    const double nominal = sheet::nominalCellMetres(enlarged);
    // Without a ground in the frame, cells count as squares of the nominal size.
    const geo::CellSize cell =
        frame.ground ? frame.ground->cellSize() : geo::CellSize{nominal, nominal};
    // The sheet sits behind a unique_ptr, so its elevation keeps its address when the drawing is
    // moved out to the caller. PreparedDrawing declares the sheet first, so it is also destroyed
    // last, after the page sheet and the geology made from it.
    drawing.pageSheet.reset(new handouts::PageSheet{
        drawing.sheet->elevation, sheet::sheetCodeOf(drawing.sheet->headerRecord),
        drawing.sheet->header.placeName, frame.grid, frame.ground, cell.eastWest, cell.northSouth,
        enlarged});
    const std::string& kind = o.kind.front();
    const PlanChoice plan = planChoice(kind == "tint" ? "tint" : "contour", o.interval);
    drawing.choice.interval = plan.interval;
    // The kind has been checked, so what is left after tint and contour is beds or geology; both
    // are drawn through a GeologicalMap.
    drawing.choice.drawing = kind == "tint"      ? handouts::Drawing::tint
                             : kind == "contour" ? handouts::Drawing::contour
                                                 : handouts::Drawing::geology;
    if (isBeds(o)) {
        const GroundPlane ground = groundPlaneOf(*drawing.sheet, o.plane, frame, out);
        const geology::BedSequence beds = parseBeds(o.plane.beds, o.plane.bedsDownward);
        // The page stands true north up, so a direction on it is its bearing from true north.
        constexpr double kRadian = std::numbers::pi / 180;
        // The reference is in map pixels, two to a cell, hence the halves. The strike is taken 90
        // degrees back from the dip direction, as the right-hand rule has it: a dip direction of
        // 108.3 gives 18.3. The last value marks a level plane, which has no dip to point along.
        handouts::AttitudeMark mark{{ground.reference.x / 2, ground.reference.y / 2},
                                    (ground.dipDirection - 90) * kRadian,
                                    ground.dipDirection * kRadian,
                                    degreesText(ground.dip),
                                    ground.dip == 0};
        drawing.geology = std::make_unique<handouts::BedsMap>(
            drawing.sheet->elevation, ground.plane, frame.grid, beds, mark, drawing.say);
    } else if (mapFile) {
        geomap::GeologicalMap map = mapOnSheet(*mapFile, o.kind[1], *drawing.sheet, frame);
        // The contact has to be found before the map is moved into the page's geology on the next
        // statement.
        const std::size_t contoured = contactOf(map, o.contact);
        drawing.geology = std::make_unique<geomap::PageGeology>(
            std::move(map), drawing.sheet->elevation, frame.grid, cell, contoured);
    }
    // A plain pointer to what drawing.geology owns. It survives the return, since moving a
    // unique_ptr leaves its object in place, but not a reset of drawing.geology.
    drawing.choice.geology = drawing.geology.get();
    return drawing;
}

std::optional<PreparedDrawing> prepareDrawing(const std::string& sheetPath,
                                              const DrawingOptions& options, std::ostream& out,
                                              std::ostream& err) {
    // Misuse goes on to the caller as UsageError, while any other std::exception becomes a line on
    // err and an empty result. The handlers must stay in this order, or the general one would take
    // both.
    try {
        return drawingOf(sheetPath, options, out, err);
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return std::nullopt;
    }
}

std::vector<std::filesystem::path> drawingInputs(const std::string& sheetPath,
                                                 const DrawingOptions& options) {
    std::vector<std::filesystem::path> inputs = sheetFiles({sheetPath});
    // Reading kind[1] needs options that checkDrawingOptions has passed.
    if (isGeology(options)) {
        inputs.push_back(options.kind[1]);
    }
    return inputs;
}

std::pair<double, double> sectionEnd(const std::string& text, const PreparedDrawing& drawing) {
    const PositionText position = parsePosition(text, "--section", false);
    // The empty extent is a filler for a sheet without a placement. It is never used in the
    // conversion, because a geographic position is refused just below and a pixel position ignores
    // the extent.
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
    // Pixels to cells, two to one: pixel 301 is 150.5 cells.
    return {at.x / 2, at.y / 2};
}

std::string creditDate() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    }
    // The date is taken in UTC, so the same SOURCE_DATE_EPOCH gives the same text in every time
    // zone: 86400 gives 1970-01-02.
    std::tm day{};
    gmtime_r(&now, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

}  // namespace memtool
