/*
 * Sets out a map page's legend, scale bar and north arrow as items appended to the page, in
 * millimetres with y growing downwards. The legend runs on one Rows cursor: each entry asks next()
 * for its place, which also moves the cursor on, then draws a sample and a caption there. The tint
 * ramp takes more than a row, so it draws from the cursor's place and then sets the cursor itself,
 * ahead of the geology's entries. Later items are drawn over earlier ones, so the order of the
 * calls matters where shapes overlap.
 */
#include <cmath>
#include <memory>
#include <numbers>

#include "handouts/PageParts.h"
#include "handouts/PageWriter.h"
#include "maps/TintMap.h"
#include "sheet/NumberRules.h"
#include "sheet/TintRamp.h"
#include "wording/Translation.h"

namespace handouts {

namespace {

// "%g" drops trailing zeros, so the scale bar reads 0.5, 1, 1.5 and not 0.500000.
std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Heights below zero take the no-data colour. Others are divided by the interval and rounded to a
// whole tint step, halves going to the even one: at 20 m, a height of 50 gives 2.5 and so step 2,
// while 70 gives 3.5 and so step 4. The interval must not be zero.
ui::Rgb tintOf(int height, std::int16_t interval) {
    const sheet::TintColour colour = height < 0
                                         ? sheet::kNoDataTint
                                         : sheet::tintColour(sheet::roundHalfEven<std::int16_t>(
                                               height / static_cast<double>(interval)));
    return ui::rgb(colour.red, colour.green, colour.blue);
}

// Entries of the legend set in rows down the box's columns.
struct Rows {
    // The page and the box are held by reference, so both must outlive the rows.
    Page& page;
    const Box& box;
    double x;
    double y;
    static constexpr double kRow = 4.6;
    static constexpr double kColumn = 62;

    // The place of the next entry's sample, left and middle.
    PagePoint next() {
        // A row that would pass the foot of the box goes to the top of the next column instead. In
        // a box 30 mm high starting at 100, rows stand at 104, 108.6, 113.2, 117.8 and 122.4; the
        // sixth would need 127 + 4.6, past 130, so it moves 62 mm right and back to 104.
        if (y + kRow > box.top + box.height) {
            x += kColumn;
            y = box.top + 4;
        }
        const PagePoint at{x, y};
        y += kRow;
        return at;
    }
    // The text starts 2 mm past a 6 mm sample. Its baseline is lowered by 0.37 of the text size,
    // which brings the letters' middle roughly level with the sample's.
    void caption(PagePoint at, const std::string& text) {
        page.add(TextItem{{at.x + 8, at.y + 0.37 * kLegendTextMm}, text, kLegendTextMm});
    }
    void swatch(ui::Rgb colour, const std::string& text) {
        const PagePoint at = next();
        page.box(at.x, at.y - 1.6, 6, 3.2, colour, Stroke{ui::kBlack, 0.15, 0});
        caption(at, text);
    }
    void line(Stroke stroke, const std::string& text) {
        const PagePoint at = next();
        page.line({at.x, at.y}, {at.x + 6, at.y}, stroke);
        caption(at, text);
    }
    void heading(const std::string& text) {
        const PagePoint at = next();
        page.add(TextItem{
            {at.x, at.y + 0.37 * kLegendTextMm}, text, kLegendTextMm, Anchor::start, 0, true});
    }
};

// Draws the heading, the colour ramp with its height marks and, where the sheet is high enough,
// the entry for white. It expects the cursor in the first column and leaves it in a new one beside
// the ramp.
void tintRamp(Page& page, Rows& rows, const PageSheet& sheet, std::int16_t interval,
              const Say& say) {
    const CellField ground = CellField::ofGround(sheet.ground);
    const int lowest = static_cast<int>(ground.lowest()),
              highest = static_cast<int>(ground.highest());
    rows.heading(wording::fill(say(WORDING_NOOP("handouts", "標高（段彩 %1 mごと）")),
                               {std::to_string(interval)}));
    // The heading has already moved the cursor on, so the ramp starts just under it and takes 50
    // mm or what is left of the box, whichever is less.
    const double top = rows.y - 1;
    // With heights from 3 to 120 the span is 118: pixel 0 stands for 120 m and pixel 117 for 3 m.
    // The lower limit of 1 keeps the canvas from being empty.
    const double height = std::min(50.0, rows.box.top + rows.box.height - top - 1);
    // One pixel a metre, highest at the top.
    const int span = std::max(1, highest - lowest + 1);
    auto ramp = std::make_shared<ui::Canvas>(1, span, ui::kWhite);
    for (int k = 0; k < span; ++k) {
        ramp->setPixel(0, k, tintOf(highest - k, interval));
    }
    page.add(ImageItem{ramp, rows.x, top, 5, height});
    page.box(rows.x, top, 5, height, std::nullopt, Stroke{ui::kBlack, 0.15, 0});
    // Takes the first step that goes at most six whole times into the range, or 2000 when none
    // does. From 3 to 642 m the range is 639: 50 goes 12 times, 100 goes 6 times, so marks stand
    // every 100 m.
    int step = 10;
    for (int candidate : {10, 20, 50, 100, 200, 250, 500, 1000, 2000}) {
        step = candidate;
        if ((highest - lowest) / candidate <= 6) {
            break;
        }
    }
    // Starts at the first multiple of the step not below the lowest height: (3 + 99) / 100 * 100
    // gives 100.
    for (int h = (lowest + step - 1) / step * step; h <= highest; h += step) {
        // The half puts the mark at the middle of the pixel for that height, not at its upper
        // edge.
        const double y = top + (highest + 0.5 - h) / span * height;
        page.line({rows.x + 5, y}, {rows.x + 6.2, y}, Stroke{ui::kBlack, 0.15, 0});
        page.add(TextItem{
            {rows.x + 7, y + 0.37 * kLegendTextMm}, std::to_string(h) + " m", kLegendTextMm});
    }
    // Moves past the ramp and its labels and back to the top, so that the entries that follow
    // stand beside the ramp and not over it.
    rows.x += 24;
    rows.y = rows.box.top + 4;
    const std::int16_t white = maps::whiteThreshold(interval);
    if (white <= highest) {
        rows.swatch(ui::kWhite, wording::fill(say(WORDING_NOOP("handouts", "%1 m以上は白")),
                                              {std::to_string(white)}));
    }
}

}  // namespace

// Chooses a segment length and a number of segments from the scale, which must be positive. At
// 1:50 000 a kilometre is 20 mm: 0.25 km gives 5 mm, too short, and 0.5 km gives 10 mm, so that is
// the segment; 48 / 10 cut to a whole number makes four of them, a bar of 2 km.
void drawScaleBar(Page& page, double left, double top, int scale, const Say& say) {
    const double mmPerKm = 1e6 / scale;
    double segment = 10;
    for (double km : {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0}) {
        segment = km;
        if (km * mmPerKm >= 7) {
            break;
        }
    }
    // The clamp keeps one segment even where a single one is longer than 48 mm, and no more than
    // five at small scales.
    const int count = std::clamp(static_cast<int>(48 / (segment * mmPerKm)), 1, 5);
    constexpr double kBar = 1.6;
    page.add(TextItem{
        {left, top}, "1:" + groupedNumber(scale), kLegendTextMm * 1.2, Anchor::start, 0, true});
    const double barTop = top + 3;
    for (int k = 0; k < count; ++k) {
        page.box(left + k * segment * mmPerKm, barTop, segment * mmPerKm, kBar,
                 k % 2 == 0 ? ui::kBlack : ui::kWhite, Stroke{ui::kBlack, 0.15, 0});
    }
    // Runs to count inclusive, since a bar of four segments has five ends to label.
    for (int k = 0; k <= count; ++k) {
        const double x = left + k * segment * mmPerKm;
        page.add(TextItem{{x, barTop + kBar + 0.8 + 0.8 * kLabelMm},
                          decimal(k * segment),
                          kLabelMm,
                          Anchor::middle});
    }
    page.add(
        TextItem{{left + count * segment * mmPerKm + 2.5, barTop + kBar + 0.8 + 0.8 * kLabelMm},
                 "km",
                 kLabelMm});
    static_cast<void>(say);
}

// The letter stands above the arrow and the caption under it, all within the given height. That
// height must exceed 9 mm, or the shaft's lower end would lie above its upper one.
void drawNorthArrow(Page& page, double centreX, double top, double height, const Say& say) {
    page.add(TextItem{{centreX, top + 3}, "N", 3.2, Anchor::middle, 0, true});
    const double tip = top + 4, base = top + height - 3;
    // The shaft begins inside the head, which is added afterwards and covers the join.
    page.line({centreX, tip + 2}, {centreX, base}, Stroke{ui::kBlack, 0.3, 0});
    page.add(PathItem{{{centreX, tip},
                       {centreX + 1.4, tip + 3.6},
                       {centreX, tip + 2.6},
                       {centreX - 1.4, tip + 3.6}},
                      true,
                      ui::kBlack,
                      std::nullopt});
    page.add(TextItem{
        {centreX, base + 2.8}, say(WORDING_NOOP("handouts", "真北")), kLabelMm, Anchor::middle});
}

// Lists only what the choice calls for, with geology tested before each use because it may be
// null. Without withGeology the units, boundaries and faults are left out, but attitudes and
// structure contours can still have their entries.
void drawLegend(Page& page, const Box& box, const PageSheet& sheet, const MapChoice& choice,
                bool withGeology, double structureInterval, const Say& say) {
    Rows rows{page, box, box.left, box.top + 4};
    const std::string interval = std::to_string(choice.interval);
    if (choice.drawing == Drawing::tint) {
        tintRamp(page, rows, sheet, choice.interval, say);
    } else {
        rows.heading(say(WORDING_NOOP("handouts", "等高線")));
        rows.line(Stroke{kContourColour, 0.12, 0},
                  wording::fill(say(WORDING_NOOP("handouts", "主曲線 %1 mごと")), {interval}));
        rows.line(Stroke{kContourColour, 0.3, 0},
                  wording::fill(say(WORDING_NOOP("handouts", "計曲線 %1 mごと（高さを記入）")),
                                {std::to_string(5 * choice.interval)}));
    }
    if (choice.geology && (withGeology || choice.structureContours)) {
        rows.heading(say(WORDING_NOOP("handouts", "地質")));
    }
    if (choice.geology && withGeology) {
        for (const Unit& unit : choice.geology->units()) {
            rows.swatch(unit.colour, unit.name);
        }
        rows.line(Stroke{ui::kBlack, 0.25, 0}, say(WORDING_NOOP("handouts", "地層境界")));
        bool faults = false;
        for (const MapLine& line : choice.geology->lines()) {
            // Faults get an entry only when at least one line is a fault, so the legend names no
            // symbol the map lacks.
            faults = faults || line.kind == LineKind::fault;
        }
        if (faults) {
            rows.line(Stroke{ui::kBlack, 0.6, 0}, say(WORDING_NOOP("handouts", "断層")));
        }
    }
    if (choice.geology && !choice.geology->attitudes().empty()) {
        // This sample is two strokes, so it takes its place and caption from the cursor directly:
        // a 5 mm strike line with a short dip tick at its middle.
        const PagePoint at = rows.next();
        const Stroke stroke{ui::kBlack, 0.35, 0};
        page.line({at.x + 0.5, at.y}, {at.x + 5.5, at.y}, stroke);
        page.line({at.x + 3, at.y}, {at.x + 3, at.y + 1.2}, stroke);
        rows.caption(at, say(WORDING_NOOP("handouts", "走向・傾斜（傾斜角 °）")));
    }
    if (choice.geology && choice.structureContours) {
        // The structure contours' interval comes in separately because it may be a multiple of the
        // topographic one.
        rows.line(Stroke{kStructureColour, 0.2, 1.0},
                  wording::fill(say(WORDING_NOOP("handouts", "構造等高線 %1 mごと")),
                                {heightText(structureInterval)}));
    }
}

}  // namespace handouts
