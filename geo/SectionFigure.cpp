#include "geo/SectionFigure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "svg/AxisStep.h"
#include "svg/SvgText.h"
#include "wording/Translation.h"

namespace geo {

namespace {

constexpr double kPlotWidth = 720;
constexpr double kLargestPlotHeight = 900;
constexpr double kSmallestPlotHeight = 160;
constexpr double kLeft = 80, kTop = 60, kRight = 40, kBottom = 90;
// The lines stated beneath the figure, one under the other.
constexpr double kStatementLine = 16;

std::string number(double value) {
    return svg::number(value, 2);
}

using svg::escaped;

// Degrees as the statements write them, whatever the C library's locale: `decimals` places, and
// at least `digits` before the point, zeros in front.
std::string degrees(double value, int decimals, int digits = 1) {
    char text[32];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string written(text, end);
    const std::size_t point = written.find('.');
    const int before = static_cast<int>(point == std::string::npos ? written.size() : point);
    return written == "-0.0" ? "0.0" : std::string(std::max(0, digits - before), '0') + written;
}

std::string colourOf(ui::Rgb colour) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        text += kHex[(colour >> shift) & 0xF];
    }
    return text;
}

std::string text(double x, double y, const std::string& content, const char* anchor,
                 const char* extra = "") {
    return "  <text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor +
           "\"" + extra + ">" + escaped(content) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const char* style) {
    return "  <line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" " + style + "/>\n";
}

// What the figure says beneath the profile: the line's bearing, how it was measured when not on
// the ground, and the plane.
std::vector<std::string> statementsOf(const SectionProfile& profile) {
    std::vector<std::string> said;
    if (profile.bearing) {
        // To a tenth of a degree, a bearing a hair short of a full turn reads 000.0, not 360.0.
        const double tenths = std::round(*profile.bearing * 10) / 10;
        const std::string bearing = degrees(tenths >= 360 ? tenths - 360 : tenths, 1, 3);
        said.push_back(
            wording::fill(profile.measure == SectionMeasure::ground
                              ? wording::translate("geo", "A→Bの方位 %1°（真北から時計回り）")
                              : wording::translate("geo", "A→Bの方位 %1°（地図の上から時計回り）"),
                          {bearing}));
    }
    const std::string cell = number(profile.squareCellMetres);
    if (profile.measure == SectionMeasure::squareCells) {
        said.push_back(wording::fill(
            wording::translate("geo", "距離と方位は窓の%1 m四方のセルで測っています"), {cell}));
    } else if (profile.measure == SectionMeasure::placeUnknown) {
        said.push_back(wording::fill(
            wording::translate(
                "geo", "数値地図の位置がわからないので、距離と方位は%1 m四方のセルで測っています"),
            {cell}));
    }
    if (profile.plane) {
        const SectionPlane& plane = *profile.plane;
        said.push_back(
            plane.boxesStrike.empty()
                ? wording::fill(wording::translate("geo", "面：走向 %1、傾斜 %2"),
                                {plane.strike, plane.dip})
                : wording::fill(
                      wording::translate("geo", "面（地上）：走向 %1、傾斜 %2（窓の欄：%3 %4）"),
                      {plane.strike, plane.dip, plane.boxesStrike, plane.boxesDip}));
        const std::string apparent = degrees(std::abs(plane.apparentDip), 1);
        // Level in the section, or upright in it, the plane goes down towards neither end.
        const bool sloping = apparent != "0.0" && apparent != "90.0";
        said.push_back(
            sloping ? wording::fill(wording::translate("geo", "視傾斜 %1°（%2の方へ下がる）"),
                                    {apparent, plane.apparentDip > 0 ? "B" : "A"})
                    : wording::fill(wording::translate("geo", "視傾斜 %1°"), {apparent}));
    }
    return said;
}

// The heights the plot shows and its scales, pixels a metre along and up.
struct Scales {
    double low, high;  // metres at the plot's foot and head
    double step;       // metres between the height ticks
    double across, up;
    double plotWidth;
};

Scales scalesOf(const SectionProfile& profile) {
    double groundLow = 0, groundHigh = 0;
    // The ground sets the heights shown; the plane, which may climb far above it, is cut off
    // at the plot's edges.
    for (const ProfilePoint& p : profile.points) {
        groundLow = std::min(groundLow, p.elevation);
        groundHigh = std::max(groundHigh, p.elevation);
    }
    Scales scales{};
    // True proportions: pixels per metre along, and `exaggeration` times that up.
    scales.across = kPlotWidth / profile.length;
    scales.up = scales.across * profile.exaggeration;
    scales.plotWidth = kPlotWidth;
    // Beneath the ground the plot reaches down to the plane where it passes below it, by as much
    // as the ground's span (or the least plot's height) at most: deeper it is cut off, as above.
    double planeLow = groundLow;
    for (const ProfilePoint& p : profile.points) {
        if (p.plane) {
            planeLow = std::min(planeLow, *p.plane);
        }
    }
    const double depth = std::max(groundHigh - groundLow, kSmallestPlotHeight / scales.up);
    const double low = std::max(planeLow, groundLow - depth);
    const double high = groundHigh;

    scales.step = svg::axisStep(std::max(high - low, 1.0), 10);
    scales.low = std::floor(low / scales.step) * scales.step;
    scales.high = std::ceil(high / scales.step) * scales.step;
    if ((scales.high - scales.low) * scales.up > kLargestPlotHeight) {
        const double shrink = kLargestPlotHeight / ((scales.high - scales.low) * scales.up);
        scales.across *= shrink;
        scales.up *= shrink;
        scales.plotWidth *= shrink;
    }
    if ((scales.high - scales.low) * scales.up < kSmallestPlotHeight) {
        // The plot stands at its least height, above flat ground too: its ticks divide what it
        // shows, so that their labels stand apart rather than one every fraction of a metre.
        const double shown = kSmallestPlotHeight / scales.up;
        scales.step = svg::axisStep(shown, 10);
        scales.low = std::floor(low / scales.step) * scales.step;
        scales.high = std::max(scales.low + std::ceil(shown / scales.step) * scales.step,
                               std::ceil(high / scales.step) * scales.step);
    }
    return scales;
}

using Points = std::vector<std::pair<double, double>>;

std::string pointsOf(const Points& points) {
    std::string written;
    for (const auto& [x, y] : points) {
        written += number(x) + "," + number(y) + " ";
    }
    if (!written.empty()) {
        written.pop_back();
    }
    return written;
}

// Where metres along and up stand in the figure.
struct Plot {
    Scales scales;
    double x(double metres) const { return kLeft + metres * scales.across; }
    double y(double metres) const { return kTop + (scales.high - metres) * scales.up; }
};

// The beds between their faces, each in its colour, and the faces in black, all cut to the
// ground under the terrain's outline `ground`, down to the plot's foot.
std::string bedsOf(const SectionProfile& profile, const Plot& plot, const Points& ground,
                   double foot) {
    Points underground = ground;
    underground.emplace_back(ground.back().first, foot);
    underground.emplace_back(ground.front().first, foot);
    std::string svg = "  <clipPath id=\"ground\"><polygon points=\"" + pointsOf(underground) +
                      "\"/></clipPath>\n";
    svg += "  <g class=\"beds\" clip-path=\"url(#ground)\">\n";
    std::vector<std::string> faces;
    for (std::size_t bed = 0; bed < profile.bedColours.size(); ++bed) {
        // The bed's outer face along the line, then back along its inner one.
        Points face, band;
        for (const ProfilePoint& p : profile.points) {
            if (p.plane && bed < p.faces.size()) {
                face.emplace_back(plot.x(p.distance), plot.y(p.faces[bed]));
            }
        }
        for (auto p = profile.points.rbegin(); p != profile.points.rend(); ++p) {
            if (p->plane && bed < p->faces.size()) {
                band.emplace_back(plot.x(p->distance),
                                  plot.y(bed == 0 ? *p->plane : p->faces[bed - 1]));
            }
        }
        if (face.empty()) {
            continue;
        }
        band.insert(band.begin(), face.begin(), face.end());
        svg += "    <polygon class=\"bed\" points=\"" + pointsOf(band) + "\" fill=\"" +
               colourOf(profile.bedColours[bed]) + "\" stroke=\"none\"/>\n";
        faces.push_back(pointsOf(face));
    }
    for (const std::string& face : faces) {
        svg += "    <polyline class=\"face\" points=\"" + face +
               "\" fill=\"none\" stroke=\"black\" stroke-width=\"0.75\"/>\n";
    }
    return svg + "  </g>\n";
}

}  // namespace

std::string sectionSvg(const SectionProfile& profile) {
    if (profile.points.empty() || profile.length <= 0) {
        throw std::invalid_argument("the section has no samples: its ends lie too close");
    }
    const Plot plot{scalesOf(profile)};
    const Scales& scales = plot.scales;
    const double low = scales.low, high = scales.high, plotWidth = scales.plotWidth;
    const std::vector<std::string> statements = statementsOf(profile);
    const double plotHeight = (high - low) * scales.up;
    const double width = kLeft + std::max(plotWidth, kPlotWidth * 0.5) + kRight;
    const double foot = kTop + plotHeight;
    const double height =
        foot + kBottom + (statements.empty() ? 0 : kStatementLine * statements.size() + 4);

    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) +
        " " + number(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "  <rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "  <clipPath id=\"plot\"><rect x=\"" + number(kLeft) + "\" y=\"" + number(kTop) +
           "\" width=\"" + number(plotWidth) + "\" height=\"" + number(plotHeight) +
           "\"/></clipPath>\n";
    svg += text(kLeft, 24, profile.title, "start", " font-size=\"16\"");
    svg += text(
        width - kRight, 24,
        wording::fill(wording::translate("geo", "垂直誇張 %1倍"), {number(profile.exaggeration)}),
        "end");

    // Axes, ticks and their labels.
    const char* axis = "stroke=\"black\" stroke-width=\"1\"";
    const char* grid = "stroke=\"#cccccc\" stroke-width=\"0.5\"";
    svg += line(kLeft, foot, kLeft + plotWidth, foot, axis);
    svg += line(kLeft, kTop, kLeft, foot, axis);
    double distanceStep = svg::axisStep(profile.length / 1000, 10) * 1000;
    for (double d = 0; d <= profile.length + 1e-6; d += distanceStep) {
        svg += line(plot.x(d), foot, plot.x(d), foot + 5, axis);
        svg += text(plot.x(d), foot + 18, number(d / 1000), "middle");
    }
    for (double h = low; h <= high + 1e-6; h += scales.step) {
        svg += line(kLeft - 5, plot.y(h), kLeft, plot.y(h), axis);
        svg += line(kLeft, plot.y(h), kLeft + plotWidth, plot.y(h), grid);
        svg += text(kLeft - 8, plot.y(h) + 4, number(h), "end");
    }
    svg += text(kLeft + plotWidth / 2, foot + 40, wording::translate("geo", "距離 (km)"), "middle");
    svg += text(20, kTop + plotHeight / 2, wording::translate("geo", "標高 (m)"), "middle",
                (" transform=\"rotate(-90 20 " + number(kTop + plotHeight / 2) + ")\"").c_str());
    if (low < 0) {
        svg += "  <line class=\"sea-level\" x1=\"" + number(kLeft) + "\" y1=\"" +
               number(plot.y(0)) + "\" x2=\"" + number(kLeft + plotWidth) + "\" y2=\"" +
               number(plot.y(0)) + "\" stroke=\"#3a78c2\" stroke-width=\"0.75\"/>\n";
    }

    // The ground, the beds within it, and the plane over them.
    Points ground, plane;
    for (const ProfilePoint& p : profile.points) {
        ground.emplace_back(plot.x(p.distance), plot.y(p.elevation));
        if (p.plane) {
            plane.emplace_back(plot.x(p.distance), plot.y(*p.plane));
        }
    }
    if (!plane.empty() && !profile.bedColours.empty()) {
        svg += bedsOf(profile, plot, ground, foot);
    }
    svg += "  <polyline class=\"terrain\" points=\"" + pointsOf(ground) +
           "\" fill=\"none\" stroke=\"#6b4f2a\" stroke-width=\"1.5\"/>\n";
    if (!plane.empty()) {
        svg += "  <polyline class=\"plane\" clip-path=\"url(#plot)\" points=\"" + pointsOf(plane) +
               "\" fill=\"none\" stroke=\"#c0007a\" stroke-width=\"1.5\" "
               "stroke-dasharray=\"6 3\"/>\n";
        svg += text(kLeft + plotWidth, foot + 80, wording::translate("geo", "- - - 面"), "end",
                    " fill=\"#c0007a\"");
    }

    // The ends of the line, named where they stand.
    svg += text(kLeft, foot + 64, "A: " + profile.start, "start");
    svg += text(kLeft + plotWidth, foot + 64, "B: " + profile.end, "end");
    svg += text(kLeft, kTop - 8, "A", "middle", " font-weight=\"bold\"");
    svg += text(kLeft + plotWidth, kTop - 8, "B", "middle", " font-weight=\"bold\"");
    double y = foot + kBottom + 8;
    for (const std::string& statement : statements) {
        svg += text(kLeft, y, statement, "start", " class=\"statement\"");
        y += kStatementLine;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace geo
