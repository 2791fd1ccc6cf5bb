#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geo/Datum.h"
#include "ui/Colour.h"

namespace geomap {

// A geological map as its file holds it: what a person wrote, before it is laid on a sheet. The
// texts are kept as written (a strike "N18E" stays "N18E"), so that a map read and written again
// says what it said.

// A position on the sheet's map: map pixels (400 x 400, two a cell) as the window's mouse gives
// them, or longitude and latitude on the sheet's datum; a point of a contact may state its
// elevation in metres, else it takes the ground's.
struct MapPoint {
    double first = 0;   // x, or longitude
    double second = 0;  // y, or latitude
    bool geographic = false;
    std::optional<double> elevation;
};

// How a plane is placed: a stated attitude through a point, or the plane through three points.
struct PlaneEntry {
    std::optional<MapPoint> at;
    std::string strike;            // as geology's notation reads it: "N18E", "018", "NS"
    std::string dip;               // "30E", "30SW", "30/108", "0"
    std::vector<MapPoint> points;  // three, in place of the three above
};

// A unit of the sequence. Without a colour it takes the default palette's colour of its place.
struct UnitEntry {
    std::string name;
    std::optional<ui::Rgb> colour;
};

// The base of a unit. With beds, the plane is the base of `baseOf` and the faces of the beds
// laid on it, true thicknesses in metres, are the bases of the units next to it: upward, the
// thickness of `baseOf` and of each unit above it in turn; downward, of each unit below it.
struct ContactEntry {
    std::string baseOf;
    PlaneEntry plane;
    std::vector<double> beds;
    bool bedsDownward = false;
    // The plane truncates the older contacts above it: the units below it were tilted, faulted
    // or worn away before the unit was laid on them.
    bool unconformity = false;
};

// A fault. The block on the side `down` names moved: by the throw straight down the fault's dip
// (a normal fault when it is the block the fault dips under, a reverse one otherwise), or by the
// net slip along a line of the fault plane `pitch` degrees down from the end of its strike line
// that `pitchEnd` names.
struct SlipEntry {
    double pitch = 0;      // degrees, 0 to 90
    std::string pitchEnd;  // a compass point near one end of the strike line: "E", "NE"
    double distance = 0;   // metres
};
struct FaultEntry {
    std::string name;
    PlaneEntry plane;
    std::optional<double> throwMetres;
    std::optional<SlipEntry> slip;
    std::string down;  // a compass point: "N", "SE"
    // The youngest unit laid before the fault moved: the fault offsets the base of this unit and
    // every older contact, and the younger units cover it. Empty: the youngest of all.
    std::string after;
};

struct MapDocument {
    std::string sheet;  // the sheet's path, relative to the map file's folder
    std::optional<geo::Datum> datum;
    bool enlarged = false;         // a 10 m enlarged sheet
    std::vector<UnitEntry> units;  // youngest first; the last lies below every contact
    std::vector<ContactEntry> contacts;
    std::vector<FaultEntry> faults;  // of the same age, youngest first
};

}  // namespace geomap
