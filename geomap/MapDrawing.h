#pragma once

#include <vector>

#include "geo/GroundFrame.h"
#include "geomap/GeologicalMap.h"
#include "geomap/MapCells.h"
#include "geomap/MapLines.h"
#include "geomap/StructureContours.h"
#include "ui/Canvas.h"

namespace geomap {

// What a picture of the map shows, on a sheet's ground: the unit of every cell, the contacts and
// the faults as lines, and the terrain's light. A page or a block draws it as it likes; the
// attitude symbols are the map's own (GeologicalMap::attitudes), placed with onTheMap.
struct MapDrawing {
    MapCells cells;
    std::vector<MapLine> contacts;
    std::vector<MapLine> faults;
    std::vector<double> shading;  // terrainShading
    geo::CellSize cellSize;       // on the ground, metres; the window's square cells for it
};

MapDrawing drawingOf(const GeologicalMap& map, const sheet::ElevationGrid& ground,
                     const geology::GridFrame& frame, geo::CellSize cellSize);

// Colours the picture uses for what is not a unit.
inline constexpr ui::Rgb kContactColour = ui::rgb(0, 0, 0);
inline constexpr ui::Rgb kUnconformityColour = ui::rgb(170, 0, 0);
inline constexpr ui::Rgb kFaultColour = ui::rgb(0, 0, 0);
inline constexpr ui::Rgb kStructureContourColour = ui::rgb(0, 70, 200);
inline constexpr ui::Rgb kAttitudeColour = ui::rgb(0, 0, 0);

// The window's drawing of the map on its map picture, as its beds are painted: each cell with
// data in its unit's colour in the terrain's light over the 2 x 2 box the trace inverts; the
// contacts a pixel wide between the cells' centres, unconformities in their own colour; the
// faults two pixels wide with a tick on the downthrown side every 12 cells; each attitude's
// strike line, 14 pixels long, and its dip tick. In `copyPen`, whatever the map's mode, which
// it keeps.
void paintMap(ui::Canvas& picture, const GeologicalMap& map, const MapDrawing& drawing);
// Structure contours over it, a pixel wide.
void paintStructureContours(ui::Canvas& picture, const std::vector<StructureContour>& contours);

}  // namespace geomap
