/*
 * Turns the section last drawn into a profile for a figure. sectionProfile takes its samples from
 * the heights and line extent that prof left in the form's state, and endPoint words the two ends
 * of the line.
 */
#include "viewer/SectionExport.h"

#include <cstdio>

#include "geo/MapPlacement.h"
#include "viewer/SectionSamples.h"

namespace viewer {

namespace {

std::string endPoint(int x, int y, const std::optional<geo::MapPlacement>& placement) {
    std::string pixels = "x " + std::to_string(x) + ", y " + std::to_string(y);
    if (!placement) {
        return pixels + " (map pixels)";
    }
    char text[80];
    // Two map pixels make one cell, so pixel 101 is cell position 50.5. The temporary string
    // holding the datum's name lives until snprintf returns.
    std::snprintf(text, sizeof text, "%.5f° N, %.5f° E (%s)",
                  placement->extent.latitudeAt(y / 2.0, geo::kSheetCells),
                  placement->extent.longitudeAt(x / 2.0, geo::kSheetCells),
                  std::string(geo::nameOf(placement->datum)).c_str());
    return text + std::string(", ") + pixels;
}

}  // namespace

geo::SectionProfile sectionProfile(const Form1& form) {
    const ViewerState& s = form.state();
    const int spacing = form.params().cellSpacingMetres;
    geo::SectionProfile profile;
    for (const SectionSample& sample : sectionSamples(s, spacing)) {
        geo::ProfilePoint point{sample.distance, static_cast<double>(sample.elevation), {}};
        // Without a plane the height grid may hold plain zeros, which would otherwise appear as a
        // plane at 0 m.
        if (s.planeInUse) {
            point.plane = sample.plane;
        }
        profile.points.push_back(point);
    }
    profile.length = sectionLength(s, spacing);
    profile.exaggeration = s.exaggeration;
    profile.title = s.placeName;
    std::optional<geo::MapPlacement> placement =
        geo::placementOf(form.headerInUse(), s.sheetInUsePath, form.params().viewsEnlargedSheets,
                         std::nullopt, std::nullopt);
    profile.start = endPoint(s.pressX, s.pressY, placement);
    profile.end = endPoint(s.releaseX, s.releaseY, placement);
    return profile;
}

}  // namespace viewer
