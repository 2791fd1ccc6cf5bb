#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/Colour.h"

namespace geo {

struct ProfilePoint {
    double distance;   // metres along the line from its start
    double elevation;  // metres, as the section draws it
    // The plane's height there as it was traced, below the sea too, when a plane is given.
    std::optional<double> plane;
    // The heights there of the faces of the beds laid on the plane away from it, bed 1's first:
    // bed k lies between face k - 1 (the plane for bed 1) and face k.
    std::vector<double> faces;
};

// How a figure's distances and bearing were measured.
enum class SectionMeasure {
    ground,        // where the cells stand on the datum's ellipsoid; bearing from true north
    squareCells,   // on the windows' square cells, as asked for; bearing from the map's up
    placeUnknown,  // on square cells, for a sheet whose place on the ground is not known
};

// The plane as the figure states it beneath the profile.
struct SectionPlane {
    std::string strike;  // as the measure has it: "N18°E" on the ground
    std::string dip;     // "30°E"
    // What the window's strike and dip boxes show, for a plane traced on its square cells and
    // stated here on the ground; empty otherwise.
    std::string boxesStrike;
    std::string boxesDip;
    // The dip the plane shows in the section, degrees: positive where it goes down from A
    // towards B, negative where it goes down towards A.
    double apparentDip = 0;
};

struct SectionProfile {
    std::vector<ProfilePoint> points;
    double length = 0;        // metres from the start to the end of the line
    double exaggeration = 1;  // vertical : horizontal
    std::string title;        // the place name, say
    std::string start;        // the end points as text: coordinates, or map pixels
    std::string end;
    SectionMeasure measure = SectionMeasure::ground;
    double squareCellMetres = 0;  // the cells' size, when measured on square ones
    // The line's bearing from A to B, degrees clockwise from north as the measure has it.
    std::optional<double> bearing;
    std::optional<SectionPlane> plane;
    // The colour of each bed, in the order of the points' faces.
    std::vector<ui::Rgb> bedColours;
};

// The profile as a figure for a report, in SVG with true text in the reader's language
// (wording::translate): distance (km) and elevation (m) axes with ticks and labels, the terrain
// outline, the plane's line where it runs, below the sea too, the beds in their colours within
// the ground, the vertical exaggeration stated and the two end points named; beneath, the line's
// bearing, the plane's attitude and apparent dip, and how the distances were measured when not
// on the ground. The scales keep the exaggeration true: a metre up is `exaggeration` times as
// long as a metre along. Throws std::invalid_argument for a line without samples.
std::string sectionSvg(const SectionProfile& profile);

}  // namespace geo
