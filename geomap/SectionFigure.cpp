/*
 * Turns a finished section into one SVG string. The scales are settled first, since every later
 * coordinate goes through `xOf` and `yOf`; the ground then becomes a clip path, and the unit
 * pieces and edges are painted inside it. Fault names, the terrain line, axes and legend follow
 * outside the clip. SVG paints in document order, so the order in which text is appended decides
 * what covers what.
 */
#include "geomap/SectionFigure.h"

#include <algorithm>
#include <cmath>

#include "geology/AttitudeNotation.h"
#include "geomap/MapDrawing.h"
#include "geomap/MapFile.h"
#include "svg/AxisStep.h"
#include "svg/SvgText.h"
#include "wording/Translation.h"

namespace geomap {

namespace {

// Sizes are in SVG user units. The plot starts at this width and gives it up only when its height
// would pass the largest allowed.
constexpr double kPlotWidth = 800;
constexpr double kLargestPlotHeight = 700;
constexpr double kSmallestPlotHeight = 200;
constexpr double kLeft = 80, kTop = 60, kRight = 40;
constexpr double kRowHeight = 22;

std::string number(double value) {
    return svg::number(value, 2);
}

// `content` is escaped here, but `extra` goes into the tag as it is, so it must be well-formed
// attributes with a leading space.
std::string text(double x, double y, const std::string& content, const char* anchor,
                 const std::string& extra = "") {
    return "  <text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor +
           "\"" + extra + ">" + svg::escaped(content) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const std::string& style) {
    return "  <line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" " + style + "/>\n";
}

// The section and the legend both take their strokes from here, which keeps the legend's samples
// matching the drawn lines.
std::string strokeOf(LineKind kind) {
    switch (kind) {
        case LineKind::contact:
            return "stroke=\"" + colourText(kContactColour) + "\" stroke-width=\"1.2\"";
        case LineKind::unconformity:
            return "stroke=\"" + colourText(kUnconformityColour) +
                   "\" stroke-width=\"1.8\" stroke-dasharray=\"7 3\"";
        case LineKind::fault:
            return "stroke=\"" + colourText(kFaultColour) + "\" stroke-width=\"3\"";
    }
    return "";
}

// The ground's height at a distance along the line, between the samples about it.
double groundAt(const MapSection& section, double distance) {
    // Needs at least one sample, and the samples in order of distance for the binary search.
    const std::vector<SectionPoint>& ground = section.ground;
    auto after = std::lower_bound(ground.begin(), ground.end(), distance,
                                  [](const SectionPoint& p, double d) { return p.distance < d; });
    // Before the first sample or beyond the last, the nearest sample's height holds; nothing is
    // extrapolated.
    if (after == ground.begin()) {
        return ground.front().height;
    }
    if (after == ground.end()) {
        return ground.back().height;
    }
    // `before` lies strictly short of `distance` and `after` does not, so the divisor is above 0.
    // With 50 m at 100 and 70 m at 200, distance 125 gives t = 0.25 and a height of 55 m.
    const SectionPoint& before = *(after - 1);
    const double t = (distance - before.distance) / (after->distance - before.distance);
    return before.height + t * (after->height - before.height);
}

// Contacts and unconformities have no name of their own: they are called the base of the unit at
// the same index.
std::string nameOf(const GeologicalMap& map, LineKind kind, std::size_t index) {
    if (kind == LineKind::fault) {
        return wording::fill(wording::translate("geomap", "断層 %1"), {map.faults()[index].name});
    }
    return wording::fill(wording::translate("geomap", "%1の基底"), {map.units()[index].name});
}

}  // namespace

// The section's length must be above 0, as it is a divisor, and so must the exaggeration: with
// `up` at 0 the loop that heightens a short plot would not end.
std::string mapSectionSvg(const GeologicalMap& map, const MapSection& section,
                          const SectionTexts& texts) {
    double low = section.low, high = section.high;
    double across = kPlotWidth / section.length;
    // Both scales are in units per metre. A 4000 m line has 0.2 across, and an exaggeration of 2
    // makes 0.4 up.
    double up = across * texts.exaggeration;
    // The pieces reach down to the section's own bottom and no further: the axis starts at the
    // first tick within them, and a short plot grows up into the air.
    const double heightStep = svg::axisStep(high - low, 10);
    // Both ends are rounded up. With a step of 100, a section from -130 to 730 is plotted from
    // -100 to 800.
    low = std::ceil(low / heightStep) * heightStep;
    high = std::ceil(high / heightStep) * heightStep;
    double plotWidth = kPlotWidth;
    // Width and both scales shrink by one factor, which keeps the exaggeration as asked: a plot
    // 1400 high is halved to 700, and its width to 400.
    if ((high - low) * up > kLargestPlotHeight) {
        const double shrink = kLargestPlotHeight / ((high - low) * up);
        across *= shrink;
        up *= shrink;
        plotWidth *= shrink;
    }
    // Whole steps are added so that the top stays on a tick. A plot 60 high with steps of 15 takes
    // ten of them and ends at 210.
    while ((high - low) * up < kSmallestPlotHeight) {
        high += heightStep;
    }
    const double plotHeight = (high - low) * up;
    auto xOf = [&](double metres) { return kLeft + metres * across; };
    // SVG's y grows downwards, so `high` falls on the plot's top edge and `low` on its bottom.
    auto yOf = [&](double metres) { return kTop + (high - metres) * up; };
    // A plot that was shrunk still leaves 480 for the title and the legend's text; one 400 wide
    // gives a figure 600 wide.
    const double width = kLeft + std::max(plotWidth, kPlotWidth * 0.6) + kRight;
    const double legendTop = kTop + plotHeight + 80;
    // Counts a row for the heading and one for every unit, contact and fault, whether or not the
    // section lists a dip for each.
    const std::size_t legendRows =
        map.units().size() + map.contacts().size() + map.faults().size() + 1;
    const double height = legendTop + kRowHeight * legendRows + 20;

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) +
        " " + number(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    // Below the ground only, and within the plot.
    std::string below;
    // Samples run from A to B, and a gap in them is bridged by a straight edge. Heights are capped
    // so the clip stays within the plot.
    for (const SectionPoint& p : section.ground) {
        below += number(xOf(p.distance)) + "," + number(yOf(std::min(p.height, high))) + " ";
    }
    // The bottom corners go right then left, so the outline closes without crossing itself.
    below += number(xOf(section.length)) + "," + number(yOf(low)) + " " + number(xOf(0)) + "," +
             number(yOf(low));
    svg += "  <clipPath id=\"ground\"><polygon points=\"" + below + "\"/></clipPath>\n";
    svg += text(kLeft, 26, texts.title, "start", " font-size=\"16\"");
    svg += text(
        width - kRight, 26,
        wording::fill(wording::translate("geomap", "鉛直誇張 ×%1"), {number(texts.exaggeration)}),
        "end");

    svg += "  <g clip-path=\"url(#ground)\">\n";
    for (const SectionPiece& piece : section.pieces) {
        std::string points;
        for (const SectionPoint& p : piece.outline) {
            points += number(xOf(p.distance)) + "," + number(yOf(p.height)) + " ";
        }
        // Drops the trailing space; an outline must have at least one point, or there would be
        // nothing to remove.
        points.pop_back();
        const std::string colour = colourText(map.units()[piece.unit].colour);
        // Outlined in their own colour, so that no hairline of white shows between two pieces.
        svg += "  <polygon class=\"unit\" points=\"" + points + "\" fill=\"" + colour +
               "\" stroke=\"" + colour + "\" stroke-width=\"0.5\"/>\n";
    }
    // Edges come after the pieces so that the fills do not cover them, and inside the group so
    // that their parts in the air are cut off.
    for (const SectionEdge& edge : section.edges) {
        svg += line(xOf(edge.from.distance), yOf(edge.from.height), xOf(edge.to.distance),
                    yOf(edge.to.height),
                    "class=\"" + std::string(edge.kind == LineKind::fault ? "fault" : "contact") +
                        "\" " + strokeOf(edge.kind) + " stroke-linecap=\"round\"");
    }
    svg += "  </g>\n";
    // The faults' names where they come up to the ground.
    for (std::size_t f = 0; f < map.faults().size(); ++f) {
        const SectionPoint* top = nullptr;
        for (const SectionEdge& edge : section.edges) {
            if (edge.kind != LineKind::fault || edge.index != f) {
                continue;
            }
            for (const SectionPoint* p : {&edge.from, &edge.to}) {
                // Looks for the fault's highest end that is not above the ground. The small
                // tolerance admits an end that lies on the ground but comes out a hair higher by
                // rounding. A fault with no such end gets no label.
                if (p->height <= groundAt(section, p->distance) + 1e-6 &&
                    (!top || p->height > top->height)) {
                    top = p;
                }
            }
        }
        if (top) {
            svg += text(xOf(top->distance) + 4, yOf(groundAt(section, top->distance)) - 8,
                        map.faults()[f].name, "start", " font-weight=\"bold\"");
        }
    }
    std::string ground;
    for (const SectionPoint& p : section.ground) {
        ground += number(xOf(p.distance)) + "," + number(yOf(p.height)) + " ";
    }
    if (!ground.empty()) {
        ground.pop_back();
        // Drawn outside the clipped group, because the clip runs along this very line and would
        // cut away the upper half of its stroke.
        svg += "  <polyline class=\"terrain\" points=\"" + ground +
               "\" fill=\"none\" stroke=\"#6b4f2a\" stroke-width=\"1.5\"/>\n";
    }

    // Axes, ticks and their labels.
    const std::string axis = "stroke=\"black\" stroke-width=\"1\"";
    svg += line(kLeft, kTop + plotHeight, kLeft + plotWidth, kTop + plotHeight, axis);
    svg += line(kLeft, kTop, kLeft, kTop + plotHeight, axis);
    // The step is chosen in kilometres and turned back into metres, so the labels suit the
    // kilometre axis: a step of 0.5 puts ticks 500 m apart.
    const double distanceStep = svg::axisStep(section.length / 1000, 10) * 1000;
    // The margin keeps a tick at the very end of the line when the repeated additions overshoot it
    // slightly.
    for (double d = 0; d <= section.length + 1e-6; d += distanceStep) {
        svg += line(xOf(d), kTop + plotHeight, xOf(d), kTop + plotHeight + 5, axis);
        svg += text(xOf(d), kTop + plotHeight + 18, number(d / 1000), "middle");
    }
    for (double h = low; h <= high + 1e-6; h += heightStep) {
        svg += line(kLeft - 5, yOf(h), kLeft, yOf(h), axis);
        svg += text(kLeft - 8, yOf(h) + 4, number(h), "end");
    }
    svg += text(kLeft + plotWidth / 2, kTop + plotHeight + 36,
                wording::translate("geomap", "距離 (km)"), "middle");
    // Rotated about its own anchor point, so the title turns in place and reads upwards.
    svg += text(20, kTop + plotHeight / 2, wording::translate("geomap", "標高 (m)"), "middle",
                " transform=\"rotate(-90 20 " + number(kTop + plotHeight / 2) + ")\"");
    svg += text(kLeft, kTop + plotHeight + 56, "A: " + texts.start, "start");
    svg += text(kLeft + plotWidth, kTop + plotHeight + 56, "B: " + texts.end, "end");
    svg += text(kLeft, kTop - 8, "A", "middle", " font-weight=\"bold\"");
    svg += text(kLeft + plotWidth, kTop - 8, "B", "middle", " font-weight=\"bold\"");

    // The legend: the units youngest first, then what each line shows along the section.
    double y = legendTop;
    svg += text(kLeft, y, wording::translate("geomap", "凡例（上ほど新しい）"), "start",
                " font-weight=\"bold\"");
    y += kRowHeight;
    for (const Unit& unit : map.units()) {
        svg += "  <rect x=\"" + number(kLeft) + "\" y=\"" + number(y - 12) +
               "\" width=\"24\" height=\"14\" fill=\"" + colourText(unit.colour) +
               "\" stroke=\"black\" stroke-width=\"0.5\"/>\n";
        svg += text(kLeft + 32, y, unit.name, "start");
        y += kRowHeight;
    }
    // An apparent dip of 12.34 towards the line's end is written as 12.3 degrees towards B; a dip
    // of 0 names no end.
    for (const ApparentDipOf& dip : section.dips) {
        svg += line(kLeft, y - 4, kLeft + 24, y - 4, strokeOf(dip.kind));
        const std::string degrees = geology::shortestDecimal(std::round(dip.degrees * 10) / 10);
        svg += text(
            kLeft + 32, y,
            wording::fill(dip.degrees == 0 ? wording::translate("geomap", "%1: 見かけの傾斜 %2°")
                          : dip.towardsEnd
                              ? wording::translate("geomap", "%1: 見かけの傾斜 %2°（B へ）")
                              : wording::translate("geomap", "%1: 見かけの傾斜 %2°（A へ）"),
                          {nameOf(map, dip.kind, dip.index), degrees}),
            "start");
        y += kRowHeight;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace geomap
