/*
 * Draws the map's frame and, where the sheet has a known place, ticks and labels of longitude and
 * latitude round it with small crosses inside. Each axis gets its own step from the sheet's span,
 * and positions are counted in seconds of arc until they become millimetres.
 */
#include <cmath>

#include "handouts/PageParts.h"

namespace handouts {

namespace {

// 139°02′30″, the seconds only where the step has them.
std::string angleText(double degrees, bool withSeconds) {
    // Rounding to whole seconds before splitting lets a carry reach the minutes and degrees:
    // 500550 seconds give 139, 2 and 30, never 60 seconds.
    const long seconds = std::lround(std::abs(degrees) * 3600);
    char text[48];
    if (withSeconds) {
        std::snprintf(text, sizeof text, "%ld°%02ld′%02ld″", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld°%02ld′", seconds / 3600, seconds / 60 % 60);
    }
    return text;
}

// Seconds of arc between ticks: the finest of the usual steps that gives at most six.
double tickStep(double spanDegrees) {
    // A span of 0.125° is 450 seconds: 60 would give 7.5 steps, so 120 is taken, with 3.75.
    for (double seconds : {5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1800.0}) {
        if (spanDegrees * 3600 / seconds <= 6) {
            return seconds;
        }
    }
    // Spans over three degrees come here, as 1800 seconds no longer gives six steps or fewer.
    return 3600;
}

}  // namespace

void drawGraticule(Page& page, const MapArea& area, const PageSheet& sheet) {
    const double right = area.left + area.width(), bottom = area.top + area.height();
    const Stroke frame{ui::kBlack, 0.3, 0};
    page.box(area.left, area.top, area.width(), area.height(), std::nullopt, frame);
    // Without a place there is no extent to measure, so the frame stands alone.
    if (!sheet.place) {
        return;
    }
    const geo::GeoExtent& e = sheet.place->extent();
    const Stroke tick{ui::kBlack, 0.2, 0};
    constexpr double kTick = 1.2;
    const double lonStep = tickStep(e.east - e.west);
    // Starts at the first multiple of the step inside the west edge: 500436 seconds with a step of
    // 120 gives 500520, or 139°02′. The 1e-9 keeps an edge that is itself a multiple from being
    // lost to rounding.
    for (double s = std::ceil(e.west * 3600 / lonStep - 1e-9) * lonStep; s <= e.east * 3600 + 1e-9;
         s += lonStep) {
        const double x = area.left + (s / 3600 - e.west) / (e.east - e.west) * area.width();
        page.line({x, area.top}, {x, area.top - kTick}, tick);
        page.line({x, bottom}, {x, bottom + kTick}, tick);
        const std::string text = angleText(s / 3600, lonStep < 60);
        page.add(TextItem{{x, area.top - kTick - 0.6}, text, kLabelMm, Anchor::middle});
        page.add(
            TextItem{{x, bottom + kTick + 0.6 + 0.8 * kLabelMm}, text, kLabelMm, Anchor::middle});
    }
    const double latStep = tickStep(e.north - e.south);
    for (double s = std::ceil(e.south * 3600 / latStep - 1e-9) * latStep;
         s <= e.north * 3600 + 1e-9; s += latStep) {
        // Latitude grows northwards but the page's y grows downwards, so it is measured from the
        // north edge.
        const double y = area.top + (e.north - s / 3600) / (e.north - e.south) * area.height();
        page.line({area.left, y}, {area.left - kTick, y}, tick);
        page.line({right, y}, {right + kTick, y}, tick);
        const std::string text = angleText(s / 3600, latStep < 60);
        page.add(TextItem{{area.left - kTick - 0.6, y}, text, kLabelMm, Anchor::middle, -90});
        page.add(TextItem{{right + kTick + 0.6, y}, text, kLabelMm, Anchor::middle, 90});
        // Where the graticule's lines cross inside the map, a small cross.
        for (double t = std::ceil(e.west * 3600 / lonStep - 1e-9) * lonStep;
             t <= e.east * 3600 + 1e-9; t += lonStep) {
            const double x = area.left + (t / 3600 - e.west) / (e.east - e.west) * area.width();
            // The arms are 1 mm long, so a crossing nearer the frame than that is left out.
            if (x - area.left > 1 && right - x > 1 && y - area.top > 1 && bottom - y > 1) {
                page.line({x - 1, y}, {x + 1, y}, tick);
                page.line({x, y - 1}, {x, y + 1}, tick);
            }
        }
    }
}

}  // namespace handouts
