#pragma once

#include <optional>
#include <string>

#include "geo/SheetExtent.h"

namespace memtool {

// A position a command is given on a sheet's map: map pixels "X,Y" as the window's mouse gives
// them, or longitude and latitude of the sheet's datum "138.93E,35.29N" (a degree sign may
// follow each number); for a point of a contact a third field, its elevation in metres, may
// follow: "X,Y,Z".
struct PositionText {
    double first;
    double second;
    bool geographic;
    std::optional<double> elevation;
};

// Throws UsageError naming the option for a text of another form, or for pixels off the map.
PositionText parsePosition(const std::string& text, const char* option, bool mayHaveElevation);

// A position in map pixels, x east of the map's west edge and y south of its north edge: the map
// is 400 x 400 pixels, two a cell.
struct MapPosition {
    double x;
    double y;
};
MapPosition mapPositionOf(const PositionText& position, const geo::GeoExtent& extent);

// The cell a position of the map lies in, (column, row) from 1; cells beyond 1 to 200 are off
// the sheet.
struct MapCell {
    int column;
    int row;
};
MapCell cellAt(MapPosition position);
bool onSheet(MapCell cell);

// Whether a position lies on the map, its edges included.
bool onMap(MapPosition position);

// A position as the user gave it, for messages: "150,210" or "138.93,35.29 (longitude,
// latitude)".
std::string describe(const PositionText& position);

}  // namespace memtool
