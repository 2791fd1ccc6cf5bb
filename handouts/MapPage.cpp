/*
 * Lays out whole pages: a map by itself, or a worksheet's exercise and answer. The scale is
 * settled first, from the room that the paper leaves once the margins and bands are taken off;
 * then pageOf adds title, map, section, legend and credit in turn. What separates the exercise
 * from the answer is decided in pageOf by the role, which passes on a choice without geology
 * wherever the solution would show.
 */
#include "handouts/MapPage.h"

#include <cmath>
#include <stdexcept>

#include "geo/Datum.h"
#include "handouts/PageParts.h"
#include "wording/Translation.h"

namespace handouts {

namespace {

// Millimetres set aside around the map. mapRoom subtracts them and pageOf places things by them,
// so a band that changes must still hold what is drawn in it.
constexpr double kTitleBand = 16;
constexpr double kTickBand = 5;  // the graticule's labels around the map
constexpr double kLegendBand = 42;
constexpr double kLegendColumn = 66;
constexpr double kSectionBand = 52;
constexpr double kCreditBand = 6;

enum class Role { map, exercise, answer };

// The room the map may take, millimetres.
struct MapRoom {
    double width;
    double height;
};

// The legend costs width on a landscape page and height on an upright one. Before margins, upright
// A4 without a section leaves 200 by 223 mm, and landscape A4 leaves 221 by 178.
MapRoom mapRoom(const PageOptions& options) {
    const PaperSize paper = paperSize(options.paper, options.landscape);
    const double width =
        paper.width - 2 * kMarginMm - 2 * kTickBand - (options.landscape ? kLegendColumn : 0);
    const double height = paper.height - 2 * kMarginMm - kTitleBand - 2 * kTickBand - kCreditBand -
                          (options.landscape ? 0 : kLegendBand) -
                          (options.section ? kSectionBand : 0);
    return {width, height};
}

// Cell sizes are in metres, and a sheet has 200 cells each way: cells of 10 m at 1:10 000 need 200
// mm. The small allowance lets an exact fit pass despite rounding.
bool fits(const PageSheet& sheet, const MapRoom& room, int scale) {
    return 200 * sheet.cellEastWest * 1000 / scale <= room.width + 1e-9 &&
           200 * sheet.cellNorthSouth * 1000 / scale <= room.height + 1e-9;
}

// The role decides first; the chosen drawing names the page just for a plain map.
std::string drawingName(const MapChoice& choice, Role role, const Say& say) {
    const std::string interval = std::to_string(choice.interval);
    switch (role) {
        case Role::exercise:
            return say(WORDING_NOOP("handouts", "問題：露頭線を描く"));
        case Role::answer:
            return say(WORDING_NOOP("handouts", "解答：露頭線と地質"));
        case Role::map:
            break;
    }
    switch (choice.drawing) {
        case Drawing::tint:
            return say(WORDING_NOOP("handouts", "段彩図"));
        case Drawing::contour:
            return say(WORDING_NOOP("handouts", "等高線図"));
        case Drawing::geology:
            break;
    }
    return say(WORDING_NOOP("handouts", "地質図"));
}

std::string creditLine(const PageSheet& sheet, const PageOptions& options) {
    const Say& say = options.say;
    std::string line = sheet.code + " " + sheet.placeName + "　" +
                       say(WORDING_NOOP("handouts", "データ：国土地理院 数値地図（標高）"));
    if (sheet.enlarged) {
        line += say(WORDING_NOOP("handouts", "をnobexで10 mメッシュに拡大"));
    }
    line += "　";
    // The datum can be named only where the sheet has a place; otherwise the line says that the
    // position is unknown.
    line += sheet.place ? wording::fill(say(WORDING_NOOP("handouts", "測地系：%1")),
                                        {geo::nameOf(sheet.place->datum())})
                        : say(WORDING_NOOP("handouts", "位置不明（10 m 正方セル）"));
    if (!options.date.empty()) {
        line += "　" + wording::fill(say(WORDING_NOOP("handouts", "作成：%1")), {options.date});
    }
    return line;
}

Page pageOf(const PageSheet& sheet, const MapChoice& given, const PageOptions& options, Role role,
            int scale) {
    const Say& say = options.say;
    const PaperSize paper = paperSize(options.paper, options.landscape);
    Page page{paper.width, paper.height, {}};
    // A copy, because the role overrides the drawing: an exercise is always a contour map and an
    // answer always a geological one, whatever was chosen.
    MapChoice choice = given;
    if (role == Role::exercise) {
        choice.drawing = Drawing::contour;
    } else if (role == Role::answer) {
        choice.drawing = Drawing::geology;
    }
    // False for an exercise even though its geology is there. The fill, the contact lines, the
    // legend and the section all go by this, so the solution stays off the page.
    const bool withGeology = role != Role::exercise && choice.geology;

    // The title and what the map is.
    const double left = kMarginMm, top = kMarginMm;
    const std::string name = drawingName(choice, role, say);
    // Without a title of its own the page is headed by the place and the drawing's name. A given
    // title replaces both on a plain map, but on a worksheet the name still follows it, to tell
    // the two pages apart.
    page.add(TextItem{{left, top + 6},
                      options.title.empty()
                          ? sheet.placeName + "　" + name
                          : options.title + (role == Role::map ? "" : "　" + name),
                      6,
                      Anchor::start,
                      0,
                      true});
    std::string about = wording::fill(say(WORDING_NOOP("handouts", "図幅 %1　縮尺 1:%2")),
                                      {sheet.code, groupedNumber(scale)});
    if (role == Role::exercise) {
        about += "　" + say(WORDING_NOOP("handouts",
                                         "走向・傾斜と露頭点から地層境界の露頭線を描きなさい"));
    }
    page.add(TextItem{{left, top + 12}, about, 3});

    // The map, in the middle of its room.
    const MapRoom room = mapRoom(options);
    const double cellWidth = sheet.cellEastWest * 1000 / scale;
    const double cellHeight = sheet.cellNorthSouth * 1000 / scale;
    // Centred across the room but kept at its top. Cells of 10 m at 1:20 000 are 0.5 mm wide, so
    // the map takes 100 mm, and a room of 180 leaves 40 on either side.
    const MapArea area{left + kTickBand + (room.width - 200 * cellWidth) / 2,
                       top + kTitleBand + kTickBand, cellWidth, cellHeight};
    drawFill(page, area, sheet, withGeology ? choice : MapChoice{choice.drawing, choice.interval});
    const CellField ground = CellField::ofGround(sheet.ground);
    // The tint map already shows the heights by colour and gets no contours over it.
    if (choice.drawing != Drawing::tint) {
        drawContours(page, area, ground, choice.interval, true, kContourColour, false);
    }
    // The same calculation that drawStructureContours makes for itself, so the legend states the
    // interval really drawn. Without structure contours it is the plain contour interval.
    const double structure = choice.geology && choice.structureContours
                                 ? structureInterval(area, sheet, *choice.geology, choice.interval)
                                 : choice.interval;
    if (choice.geology && choice.structureContours) {
        drawStructureContours(page, area, sheet, *choice.geology, choice.interval);
    }
    if (withGeology) {
        drawGeologyLines(page, area, *choice.geology);
    }
    // The role is enough of a test here, as worksheetPages refuses a choice without geology before
    // it asks for an exercise.
    if (role == Role::exercise) {
        drawOutcropPoints(page, area, *choice.geology);
    }
    // Attitudes appear on the exercise too: its task is to be solved from them and the outcrop
    // points.
    if (choice.geology) {
        drawAttitudes(page, area, *choice.geology);
    }
    // Added after the map's contents, so the frame comes later in the page than the lines that run
    // up to it.
    drawGraticule(page, area, sheet);
    // Where the next band begins. A section moves it down, and on an upright page the legend band
    // follows from there.
    double below = area.top + area.height() + kTickBand;
    if (options.section) {
        drawSection(
            page,
            {left, below, paper.width - 2 * kMarginMm - (options.landscape ? kLegendColumn : 0),
             kSectionBand - 2},
            area, sheet, withGeology ? choice : MapChoice{choice.drawing, choice.interval},
            *options.section, scale, say);
        below += kSectionBand;
    }

    // Scale bar, north arrow and legend: beneath the map, or beside it on a landscape page.
    MapChoice legend = choice;
    if (!withGeology && role == Role::map) {
        legend.geology = nullptr;
    }
    if (options.landscape) {
        // The column fills the strip that mapRoom kept free on the right, starting 4 mm in from
        // its edge.
        const double column = paper.width - kMarginMm - kLegendColumn + 4;
        drawScaleBar(page, column, top + kTitleBand + 4, scale, say);
        drawNorthArrow(page, column + 52, top + kTitleBand - 2, 20, say);
        drawLegend(page,
                   {column, top + kTitleBand + 22, kLegendColumn - 4,
                    paper.height - 2 * kMarginMm - kTitleBand - 22 - kCreditBand},
                   sheet, legend, withGeology, structure, say);
    } else {
        // Beneath the map, so that a small map keeps its legend beside it.
        const double bandTop = below;
        drawScaleBar(page, left, bandTop + 6, scale, say);
        drawNorthArrow(page, left + 60, bandTop + 1, 22, say);
        drawLegend(page, {left + 72, bandTop, paper.width - 2 * kMarginMm - 72, kLegendBand - 2},
                   sheet, legend, withGeology, structure, say);
    }
    page.add(TextItem{{left, paper.height - kMarginMm - 1}, creditLine(sheet, options), 2.2});
    return page;
}

}  // namespace

// Sizes are held upright, and landscape swaps the two sides.
PaperSize paperSize(Paper paper, bool landscape) {
    const PaperSize portrait = paper == Paper::a4 ? PaperSize{210, 297} : PaperSize{297, 420};
    return landscape ? PaperSize{portrait.height, portrait.width} : portrait;
}

int fittingScale(const PageSheet& sheet, const PageOptions& options) {
    const MapRoom room = mapRoom(options);
    // A scale that was asked for is used or refused, never replaced; the message gives the room in
    // whole millimetres.
    if (options.scale) {
        if (!fits(sheet, room, *options.scale)) {
            throw std::invalid_argument(wording::fill(
                options.say(WORDING_NOOP(
                    "handouts", "縮尺1:%1では図幅が用紙に収まりません（%2 × %3 mm まで）")),
                {groupedNumber(*options.scale), std::to_string(std::lround(room.width)),
                 std::to_string(std::lround(room.height))}));
        }
        return *options.scale;
    }
    // Tries 1:100, 200, 250, 500, 1000 and so on, from the largest map down, so the first that
    // fits is the largest. A sheet 2000 m wide in 180 mm of room fails at 1:10 000 with 200 mm and
    // takes 1:20 000. The last, 1:500 000 000, still fits an int.
    for (long long power = 100; power <= 100000000; power *= 10) {
        for (long long factor : {10, 20, 25, 50}) {
            const long long scale = power * factor / 10;
            if (fits(sheet, room, static_cast<int>(scale))) {
                return static_cast<int>(scale);
            }
        }
    }
    // Reached, for one, when the bands and margins leave no room at all, since then no scale can
    // help.
    throw std::invalid_argument("no scale fits the page");
}

Page mapPage(const PageSheet& sheet, const MapChoice& choice, const PageOptions& options) {
    return pageOf(sheet, choice, options, Role::map, fittingScale(sheet, options));
}

std::vector<Page> worksheetPages(const PageSheet& sheet, const MapChoice& choice,
                                 const PageOptions& options) {
    if (!choice.geology) {
        throw std::invalid_argument(
            options.say(WORDING_NOOP("handouts", "問題と解答には面（または地質図）が要ります")));
    }
    // Found once for both pages. The room depends on the options alone, so the map lies at the
    // same place and size on each, and the answer can be laid over the exercise.
    const int scale = fittingScale(sheet, options);
    return {pageOf(sheet, choice, options, Role::exercise, scale),
            pageOf(sheet, choice, options, Role::answer, scale)};
}

}  // namespace handouts
