/*
 * Draws a section line on the map and, in a box of its own, the ground's profile along it with the
 * units beneath. The line is sampled first; the samples' length and heights then settle the
 * horizontal scale, the height axis and the exaggeration, in that order, since each depends on the
 * one before. xOf and yOf carry those choices, and the profile and both axes are placed through
 * them. The fill is added before the outline and the axes so that they stay visible over it.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "handouts/PageParts.h"
#include "wording/Translation.h"

namespace handouts {

namespace {

// Used for all ground when the choice has no geology.
constexpr ui::Rgb kGroundColour = ui::rgb(225, 205, 170);
constexpr ui::Rgb kLineColour = ui::rgb(200, 0, 0);

}  // namespace

// Throughout, A is the line's from end and A′ its to end, on the map as in the panel. The line
// must give at least one sample, and the box must be wider than the 18 mm kept for the axis and
// the right-hand label, or no scale could fit.
void drawSection(Page& page, const Box& box, const MapArea& area, const PageSheet& sheet,
                 const MapChoice& choice, const profiles::GroundLine& line, int scale,
                 const Say& say) {
    // The line on the map, its ends named.
    const PagePoint a = area.at({line.fromX, line.fromY}), b = area.at({line.toX, line.toY});
    page.line(a, b, Stroke{kLineColour, 0.35, 0});
    page.add(TextItem{{a.x, a.y - 1.2}, "A", 3, Anchor::middle, 0, true, kLineColour});
    page.add(TextItem{{b.x, b.y - 1.2}, "A′", 3, Anchor::middle, 0, true, kLineColour});

    const std::vector<profiles::SectionSample> samples =
        profiles::groundSamples(line, sheet.ground, sheet.frame, std::nullopt);
    const double length = profiles::groundLength(line, sheet.frame);
    int lowest = samples.front().elevation, highest = lowest;
    for (const profiles::SectionSample& s : samples) {
        lowest = std::min(lowest, s.elevation);
        highest = std::max(highest, s.elevation);
    }
    const double axis = 12;  // room for the heights on the left
    // Along the line at the map's scale, or smaller when it does not fit.
    int horizontal = scale;
    // Lengths are in metres, hence the 1000. A 10 km line at 1:50 000 needs 200 mm; in a box 190
    // mm wide only 172 are free, so it is drawn at 1:100 000 and takes 100 mm.
    while (length / horizontal * 1000 > box.width - axis - 6) {
        horizontal *= 2;
    }
    const double mmPerMetre = 1000.0 / horizontal;
    // The wider the range of heights, the wider the step. The base lies one step below the lowest
    // ground, though not under zero, to leave room for the units: heights from 130 to 420 m give a
    // step of 50, a base of 50 and a top of 450.
    const double step = highest - lowest > 800 ? 200 : highest - lowest > 300 ? 100 : 50;
    const double base = std::max(0.0, std::floor(lowest / step) * step - step);
    const double top = std::ceil(highest / step) * step;
    // Of the 12 mm, 4 are for the texts above the plot and 8 for the distances below it.
    const double plot = box.height - 12;
    int exaggeration = 1;
    // The factors rise, so the last one that fits wins. A range of 400 m at 1:50 000 is 8 mm high;
    // in a 48 mm plot five times fits with 40 mm and ten times does not. Where none fits, 1 stays.
    for (int e : {1, 2, 3, 5, 10, 20}) {
        if ((top - base) * mmPerMetre * e <= plot) {
            exaggeration = e;
        }
    }
    const double vertical = mmPerMetre * exaggeration;
    const double left = box.left + axis, bottom = box.top + 4 + plot;
    auto xOf = [&](double distance) { return left + distance * mmPerMetre; };
    auto yOf = [&](double height) { return bottom - (height - base) * vertical; };

    // Below the ground, the units where the line cuts them, a pixel each 0.25 mm.
    const double width = length * mmPerMetre;
    const int columns = std::max(1, static_cast<int>(width * 4));
    // Counted from the whole plot, so rows lie closer than 0.25 mm when the section does not fill
    // it.
    const int rows = std::max(1, static_cast<int>(plot * 4));
    auto fill = std::make_shared<ui::Canvas>(columns, rows, ui::kWhite);
    const std::vector<Unit>* units = choice.geology ? &choice.geology->units() : nullptr;
    for (int i = 0; i < columns; ++i) {
        // The middle of the column, as a fraction of the line. It picks the nearest sample, taking
        // them as evenly spaced, and gives the point on the sheet at which the units are looked
        // up.
        const double t = (i + 0.5) / columns;
        const std::size_t k = std::min(
            samples.size() - 1, static_cast<std::size_t>(std::lround(t * (samples.size() - 1))));
        const double ground = samples[k].elevation;
        const double x = line.fromX + t * (line.toX - line.fromX);
        const double y = line.fromY + t * (line.toY - line.fromY);
        for (int j = 0; j < rows; ++j) {
            // Row 0 is the top, and the height is that of the row's middle: with 192 rows from 50
            // to 450 m, the first is about 449 m and the last about 51 m.
            const double height = base + (rows - j - 0.5) / rows * (top - base);
            // Pixels above the ground, and whole columns without data, keep the canvas's white.
            if (height > ground || samples[k].noData) {
                continue;
            }
            ui::Rgb colour = kGroundColour;
            if (units) {
                const int unit = choice.geology->unitAt(x, y, height).unit;
                // Ground that belongs to no unit is light grey, so it differs from the white above
                // the surface.
                colour = unit == kNoUnit ? ui::rgb(235, 235, 235)
                                         : (*units)[static_cast<std::size_t>(unit)].colour;
            }
            fill->setPixel(i, j, colour);
        }
    }
    page.add(ImageItem{fill, left, yOf(top), width, (top - base) * vertical});
    std::vector<PagePoint> outline;
    for (const profiles::SectionSample& s : samples) {
        outline.push_back({xOf(s.distance), yOf(s.elevation)});
    }
    page.add(PathItem{outline, false, std::nullopt, Stroke{ui::kBlack, 0.3, 0}});
    // Heights on the left, distances below.
    const Stroke thin{ui::kBlack, 0.15, 0};
    page.line({left, yOf(base)}, {left, yOf(top)}, thin);
    page.line({left, yOf(base)}, {left + width, yOf(base)}, thin);
    // Base, top and step are whole numbers of metres, which doubles hold exactly, so the mark at
    // the top is not lost to rounding.
    for (double h = base; h <= top; h += step) {
        page.line({left - 1, yOf(h)}, {left, yOf(h)}, thin);
        page.add(
            TextItem{{left - 1.5, yOf(h) + 0.37 * kLabelMm}, heightText(h), kLabelMm, Anchor::end});
    }
    // Marks stand every 500 m up to a length of 6 km and every kilometre beyond, labelled in
    // kilometres.
    const double kmStep = length > 6000 ? 1000 : 500;
    for (double d = 0; d <= length; d += kmStep) {
        page.line({xOf(d), yOf(base)}, {xOf(d), yOf(base) + 1}, thin);
        char text[16];
        std::snprintf(text, sizeof text, "%g", d / 1000);
        page.add(
            TextItem{{xOf(d), yOf(base) + 1.6 + 0.8 * kLabelMm}, text, kLabelMm, Anchor::middle});
    }
    page.add(TextItem{{left + width + 2, yOf(base) + 1.6 + 0.8 * kLabelMm}, "km", kLabelMm});
    page.add(TextItem{{left, box.top + 2}, "A", 3, Anchor::middle, 0, true, kLineColour});
    page.add(TextItem{{left + width, box.top + 2}, "A′", 3, Anchor::middle, 0, true, kLineColour});
    // The caption gives the scale the panel is drawn at, which may be smaller than the map's, and
    // how many times the heights are stretched against it.
    page.add(TextItem{{left + width / 2, box.top + 2},
                      wording::fill(say(WORDING_NOOP("handouts", "断面 A–A′（1:%1、高さ %2 倍）")),
                                    {groupedNumber(horizontal), std::to_string(exaggeration)}),
                      kLegendTextMm,
                      Anchor::middle});
}

}  // namespace handouts
