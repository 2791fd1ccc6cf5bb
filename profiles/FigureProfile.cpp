/*
 * Prepares what a section figure shows: its profile, the beds on it and the texts for the ends of
 * its line. figureProfile makes the points, and layBeds then works on that same profile from the
 * plane heights it finds there, so it has to come second.
 */
#include "profiles/FigureProfile.h"

#include <charconv>

#include "maps/BedColours.h"
#include "wording/Translation.h"

namespace profiles {

namespace {

// Five places, whatever the C library's locale.
std::string fiveDecimals(double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 5);
    return std::string(text, end);
}

}  // namespace

geo::SectionProfile figureProfile(const std::vector<SectionSample>& samples, double length,
                                  bool withPlane) {
    geo::SectionProfile profile;
    for (const SectionSample& sample : samples) {
        geo::ProfilePoint point{sample.distance, static_cast<double>(sample.elevation), {}, {}};
        // Without a plane the height stays empty instead of 0, which would be a real height;
        // layBeds gives such points no faces.
        if (withPlane) {
            point.plane = sample.plane;
        }
        profile.points.push_back(point);
    }
    profile.length = length;
    return profile;
}

void layBeds(geo::SectionProfile& profile, const geology::BedSequence& beds, double cosDip) {
    const std::vector<double> faces = geology::faceDistances(beds);
    // Colours and faces are cleared before they are filled, so laying other beds on the same
    // profile replaces the earlier ones.
    profile.bedColours.clear();
    // Beds count from 1 and there is one colour for each face, in the order in which the faces are
    // added to every point.
    for (std::size_t bed = 1; bed <= faces.size(); ++bed) {
        profile.bedColours.push_back(maps::bedColour(static_cast<int>(bed)));
    }
    for (geo::ProfilePoint& point : profile.points) {
        point.faces.clear();
        if (point.plane) {
            for (double face : faces) {
                // Dividing by the cosine turns a distance across the beds into a vertical one: a
                // face at 10 m with a cosine of 0.5 lies 20 m above the plane. `cosDip` must not
                // be 0.
                point.faces.push_back(*point.plane + face / cosDip);
            }
        }
    }
}

std::string endPointText(int x, int y, const std::optional<geo::MapPlacement>& placement) {
    const std::string column = std::to_string(x), row = std::to_string(y);
    if (!placement) {
        return wording::fill(wording::translate("profiles", "x %1, y %2（地図の画素）"),
                             {column, row});
    }
    // Two map pixels make a cell, so pixel 101 is position 50.5 of the sheet's cells.
    return wording::fill(wording::translate("profiles", "北緯%1°、東経%2°（%3）、x %4, y %5"),
                         {fiveDecimals(placement->extent.latitudeAt(y / 2.0, geo::kSheetCells)),
                          fiveDecimals(placement->extent.longitudeAt(x / 2.0, geo::kSheetCells)),
                          geo::nameOf(placement->datum), column, row});
}

}  // namespace profiles
