#include "profiles/FigureProfile.h"

#include <cstdio>

namespace profiles {

geo::SectionProfile figureProfile(const std::vector<SectionSample>& samples, double length,
                                  bool withPlane) {
    geo::SectionProfile profile;
    for (const SectionSample& sample : samples) {
        geo::ProfilePoint point{sample.distance, static_cast<double>(sample.elevation), {}};
        if (withPlane) {
            point.plane = sample.plane;
        }
        profile.points.push_back(point);
    }
    profile.length = length;
    return profile;
}

std::string endPointText(int x, int y, const std::optional<geo::MapPlacement>& placement) {
    std::string pixels = "x " + std::to_string(x) + ", y " + std::to_string(y);
    if (!placement) {
        return pixels + " (map pixels)";
    }
    char text[80];
    std::snprintf(text, sizeof text, "%.5f° N, %.5f° E (%s)",
                  placement->extent.latitudeAt(y / 2.0, geo::kSheetCells),
                  placement->extent.longitudeAt(x / 2.0, geo::kSheetCells),
                  std::string(geo::nameOf(placement->datum)).c_str());
    return text + std::string(", ") + pixels;
}

}  // namespace profiles
