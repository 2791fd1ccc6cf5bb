/*
 * Gathers what a picture of the map needs and paints it on the window's canvas. drawingOf
 * classifies the cells, traces the contacts and faults from them and adds the light; paintMap lays
 * these down as filled cells, then lines, then attitude symbols, so that later ones cover earlier
 * ones. paintStructureContours is a separate pass for lines over the finished map. A drawing has
 * to be painted with the map it was made from, since its units and faults are indices into that
 * map.
 */
#include "geomap/MapDrawing.h"

#include <cmath>

#include "geomap/TerrainShading.h"
#include "ui/Canvas.h"

namespace geomap {

namespace {

// The window's pixels of a point of the sheet: a cell's centre at the middle of its box.
double pixelOf(double cells) {
    // A centre at c - 0.5 comes out halfway between the two pixels of its box: 0.5 gives 1.5,
    // between pixels 1 and 2.
    return 2 * cells + 0.5;
}

void drawPolyline(ui::Canvas& picture, const geo::Polyline& line, ui::Rgb colour, bool thick) {
    // Compared as k + 1 < size so that an empty line draws nothing; size() - 1 would wrap round.
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const double x1 = pixelOf(line[k].x), y1 = pixelOf(line[k].y);
        const double x2 = pixelOf(line[k + 1].x), y2 = pixelOf(line[k + 1].y);
        picture.drawLine(x1, y1, x2, y2, colour);
        if (thick) {
            // The second pixel across the line's longer axis.
            const bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
            picture.drawLine(x1 + (flat ? 0 : 1), y1 + (flat ? 1 : 0), x2 + (flat ? 0 : 1),
                             y2 + (flat ? 1 : 0), colour);
        }
    }
}

}  // namespace

MapDrawing drawingOf(const GeologicalMap& map, const sheet::ElevationGrid& ground,
                     const geology::GridFrame& frame, geo::CellSize cellSize) {
    // Comes first because both tracers read the cells; they are moved into the result only when
    // the lines are done.
    MapCells cells(map, ground, frame);
    std::vector<MapLine> contacts = contactLines(map, cells);
    std::vector<MapLine> faults = faultLines(map, cells);
    return {std::move(cells), std::move(contacts), std::move(faults), terrainShading(ground, frame),
            cellSize};
}

void paintMap(ui::Canvas& picture, const GeologicalMap& map, const MapDrawing& drawing) {
    const ui::DrawMode mode = picture.drawMode();
    picture.setDrawMode(ui::DrawMode::copyPen);
    for (int row = 1; row <= MapCells::kCells; ++row) {
        for (int column = 1; column <= MapCells::kCells; ++column) {
            // A cell without data is left as the canvas had it.
            if (std::optional<std::size_t> unit = drawing.cells.unitOf(column, row)) {
                const ui::Rgb colour = shaded(map.units()[*unit].colour,
                                              drawing.shading[MapCells::index(column, row)]);
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        picture.setPixel(2 * column - 1 + dx, 2 * row - 1 + dy, colour);
                    }
                }
            }
        }
    }
    for (const MapLine& contact : drawing.contacts) {
        const ui::Rgb colour =
            contact.kind == LineKind::unconformity ? kUnconformityColour : kContactColour;
        for (const geo::Polyline& line : contact.lines) {
            drawPolyline(picture, line, colour, false);
        }
    }
    for (const MapLine& fault : drawing.faults) {
        for (const geo::Polyline& line : fault.lines) {
            drawPolyline(picture, line, kFaultColour, true);
        }
        for (const Tick& tick :
             faultTicks(map.faults()[fault.index], fault.lines, drawing.cellSize, 12, 2)) {
            picture.drawLine(pixelOf(tick.from.x), pixelOf(tick.from.y), pixelOf(tick.to.x),
                             pixelOf(tick.to.y), kFaultColour);
        }
    }
    for (const AttitudeMark& mark : map.attitudes()) {
        // The strike lies a quarter turn before the dip direction: 108 gives 18.
        const MapVector strike = onTheMap(mark.gridDipDirection - 90, drawing.cellSize);
        const MapVector dip = onTheMap(mark.gridDipDirection, drawing.cellSize);
        const double x = 2 * mark.x, y = 2 * mark.y;
        picture.drawLine(x - 7 * strike.x, y - 7 * strike.y, x + 7 * strike.x, y + 7 * strike.y,
                         kAttitudeColour);
        // A level bed has no dip direction to show, so its strike line stands alone.
        if (mark.dip > 0) {
            picture.drawLine(x, y, x + 4 * dip.x, y + 4 * dip.y, kAttitudeColour);
        }
    }
    picture.setDrawMode(mode);
}

void paintStructureContours(ui::Canvas& picture, const std::vector<StructureContour>& contours) {
    const ui::DrawMode mode = picture.drawMode();
    picture.setDrawMode(ui::DrawMode::copyPen);
    for (const StructureContour& contour : contours) {
        for (const geo::Polyline& line : contour.lines) {
            drawPolyline(picture, line, kStructureContourColour, false);
        }
    }
    picture.setDrawMode(mode);
}

}  // namespace geomap
