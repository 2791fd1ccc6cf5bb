#pragma once

#include <string>
#include <vector>

#include "geo/OutcropLines.h"
#include "ui/Colour.h"

namespace handouts {

// A unit of a map's legend: its name and the colour it is filled with.
struct Unit {
    std::string name;
    ui::Rgb colour;
};

// What lies at a point of the ground or beneath it: the unit, an index into the map's units or
// kNoUnit, and the fault block, which changes across a fault even where the unit does not.
inline constexpr int kNoUnit = -1;
struct PointUnit {
    int unit = kNoUnit;
    int block = 0;
    bool operator==(const PointUnit&) const = default;
};

// A line of the map on the sheet, in cells as geo::SheetPoint has them.
enum class LineKind { contact, fault };
struct MapLine {
    geo::Polyline points;
    LineKind kind = LineKind::contact;
};

// An attitude symbol: the strike line through the point and the dip tick on the side it dips
// to, both as directions on the map (radians clockwise from its up), and the dip as written
// beside the tick.
struct AttitudeMark {
    geo::SheetPoint at;
    double strikeOnMap = 0;
    double dipSideOnMap = 0;
    std::string dipLabel;
    bool level = false;
};

// A structure contour: where a contact lies at one height.
struct StructureContour {
    geo::Polyline points;
    double height = 0;
};

// A geological drawing of a sheet as a page and a block diagram show it: a unit for every cell
// of the ground and every point below it, lines for the contacts and faults, attitude symbols
// and structure contours. Beds laid on a plane are one; a geological map of several contacts and
// faults is another.
class GeologicalMap {
  public:
    virtual ~GeologicalMap() = default;

    // In the legend's order, youngest first.
    virtual const std::vector<Unit>& units() const = 0;
    // The unit of a cell's ground, as the map fills the cell.
    virtual PointUnit cellUnit(int column, int row) const = 0;
    // The unit at a point below the ground: x east and y south in cells (a cell's centre at
    // column - 0.5, row - 0.5), `height` metres above the datum. The walls of a block and a
    // section are coloured by it.
    virtual PointUnit unitAt(double x, double y, double height) const = 0;
    virtual std::vector<MapLine> lines() const = 0;
    virtual std::vector<AttitudeMark> attitudes() const = 0;
    // The structure contours at the heights of the interval within [lowest, highest].
    virtual std::vector<StructureContour> structureContours(double interval, double lowest,
                                                            double highest) const = 0;
};

}  // namespace handouts
