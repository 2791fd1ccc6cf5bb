#include "geo/SectionFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "svg/SvgText.h"

namespace geo {

namespace {

constexpr double kPlotWidth = 720;
constexpr double kLargestPlotHeight = 900;
constexpr double kSmallestPlotHeight = 160;
constexpr double kLeft = 80, kTop = 60, kRight = 40, kBottom = 90;

std::string number(double value) {
    return svg::number(value, 2);
}

using svg::escaped;

// A step of 1, 2 or 5 times a power of ten that divides the span into at most `most` parts.
double tickStep(double span, int most) {
    double step = std::pow(10.0, std::floor(std::log10(std::max(span / most, 1e-9))));
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0}) {
            if (span / (step * factor) <= most) {
                return step * factor;
            }
        }
        step *= 10;
    }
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

}  // namespace

std::string sectionSvg(const SectionProfile& profile) {
    if (profile.points.empty() || profile.length <= 0) {
        throw std::invalid_argument("the section has no samples: its ends lie too close");
    }
    double low = 0, high = 0;
    // The ground sets the heights shown; the plane, which may climb far above it, is cut off
    // at the plot's edges.
    for (const ProfilePoint& p : profile.points) {
        low = std::min(low, p.elevation);
        high = std::max(high, p.elevation);
    }
    // True proportions: pixels per metre along, and `exaggeration` times that up.
    double across = kPlotWidth / profile.length;
    double up = across * profile.exaggeration;
    double heightStep = tickStep(std::max(high - low, 1.0), 10);
    low = std::floor(low / heightStep) * heightStep;
    high = std::ceil(high / heightStep) * heightStep;
    double plotWidth = kPlotWidth;
    if ((high - low) * up > kLargestPlotHeight) {
        double shrink = kLargestPlotHeight / ((high - low) * up);
        across *= shrink;
        up *= shrink;
        plotWidth *= shrink;
    }
    while ((high - low) * up < kSmallestPlotHeight) {
        high += heightStep;
    }
    const double plotHeight = (high - low) * up;
    const double width = kLeft + std::max(plotWidth, kPlotWidth * 0.5) + kRight;
    const double height = kTop + plotHeight + kBottom;
    auto xOf = [&](double metres) { return kLeft + metres * across; };
    auto yOf = [&](double metres) { return kTop + (high - metres) * up; };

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
    svg +=
        text(width - kRight, 24, "vertical exaggeration ×" + number(profile.exaggeration), "end");

    // Axes, ticks and their labels.
    const char* axis = "stroke=\"black\" stroke-width=\"1\"";
    const char* grid = "stroke=\"#cccccc\" stroke-width=\"0.5\"";
    svg += line(kLeft, kTop + plotHeight, kLeft + plotWidth, kTop + plotHeight, axis);
    svg += line(kLeft, kTop, kLeft, kTop + plotHeight, axis);
    double distanceStep = tickStep(profile.length / 1000, 10) * 1000;
    for (double d = 0; d <= profile.length + 1e-6; d += distanceStep) {
        svg += line(xOf(d), kTop + plotHeight, xOf(d), kTop + plotHeight + 5, axis);
        svg += text(xOf(d), kTop + plotHeight + 18, number(d / 1000), "middle");
    }
    for (double h = low; h <= high + 1e-6; h += heightStep) {
        svg += line(kLeft - 5, yOf(h), kLeft, yOf(h), axis);
        svg += line(kLeft, yOf(h), kLeft + plotWidth, yOf(h), grid);
        svg += text(kLeft - 8, yOf(h) + 4, number(h), "end");
    }
    svg += text(kLeft + plotWidth / 2, kTop + plotHeight + 40, "distance (km)", "middle");
    svg += text(20, kTop + plotHeight / 2, "elevation (m)", "middle",
                (" transform=\"rotate(-90 20 " + number(kTop + plotHeight / 2) + ")\"").c_str());

    // The ground, and the plane over it.
    std::string ground, plane;
    for (const ProfilePoint& p : profile.points) {
        ground += number(xOf(p.distance)) + "," + number(yOf(p.elevation)) + " ";
        if (p.plane) {
            plane += number(xOf(p.distance)) + "," + number(yOf(*p.plane)) + " ";
        }
    }
    ground.pop_back();
    svg += "  <polyline class=\"terrain\" points=\"" + ground +
           "\" fill=\"none\" stroke=\"#6b4f2a\" stroke-width=\"1.5\"/>\n";
    if (!plane.empty()) {
        plane.pop_back();
        svg += "  <polyline class=\"plane\" clip-path=\"url(#plot)\" points=\"" + plane +
               "\" fill=\"none\" stroke=\"#c0007a\" stroke-width=\"1.5\" "
               "stroke-dasharray=\"6 3\"/>\n";
        svg += text(kLeft + plotWidth, kTop + plotHeight + 80, "- - - the plane", "end",
                    " fill=\"#c0007a\"");
    }

    // The ends of the line, named where they stand.
    svg += text(kLeft, kTop + plotHeight + 64, "A: " + profile.start, "start");
    svg += text(kLeft + plotWidth, kTop + plotHeight + 64, "B: " + profile.end, "end");
    svg += text(kLeft, kTop - 8, "A", "middle", " font-weight=\"bold\"");
    svg += text(kLeft + plotWidth, kTop - 8, "B", "middle", " font-weight=\"bold\"");
    svg += "</svg>\n";
    return svg;
}

}  // namespace geo
