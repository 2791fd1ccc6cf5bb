#pragma once

#include <optional>
#include <string>
#include <vector>

namespace geo {

struct ProfilePoint {
    double distance;              // metres along the line from its start
    double elevation;             // metres, as the section draws it
    std::optional<double> plane;  // the plane's height there, when a plane is given
};

struct SectionProfile {
    std::vector<ProfilePoint> points;
    double length = 0;        // metres from the start to the end of the line
    double exaggeration = 1;  // vertical : horizontal
    std::string title;        // the place name, say
    std::string start;        // the end points as text: coordinates, or map pixels
    std::string end;
};

// The profile as a figure for a report, in SVG with true text: distance (km) and elevation
// (m) axes with ticks and labels, the terrain outline, the plane's line, the vertical
// exaggeration stated and the two end points named. The scales keep the exaggeration true: a
// metre up is `exaggeration` times as long as a metre along. Throws std::invalid_argument for a
// line without samples.
std::string sectionSvg(const SectionProfile& profile);

}  // namespace geo
