#pragma once

#include <cstdint>

#include "ui/Canvas.h"

namespace maps {

// The outcrop tool's marks on the map. Each is drawn in the map's current mode, `invert` while
// the tool works, so drawing a figure a second time with the same values removes it.

void drawCross(ui::Canvas& map, int x, int y);
void drawReferenceCircle(ui::Canvas& map, int refX, int refY);
// The strike line through the reference point, (dx, dy) its half-vector with dy pointing north.
void drawStrikeLine(ui::Canvas& map, int refX, int refY, int dx, int dy);
void drawDipTick(ui::Canvas& map, int refX, int refY, double dipAzimuth);
// Drawn for a level plane: points away from the dip tick, so the two cross the strike line.
void drawLevelMark(ui::Canvas& map, int refX, int refY, double dipAzimuth);

// The figures a trace leaves on the map, as they were drawn, so that its cancel removes exactly
// those even after the tool has started on a new plane.
struct TracedFigures {
    std::int16_t refX = 0;
    std::int16_t refY = 0;
    std::int16_t strikeDx = 0;  // half-vector of the strike line; (0, 0): none was drawn
    std::int16_t strikeDy = 0;
    double dipAzimuth = 0;
    bool levelMark = false;
};
void drawTracedFigures(ui::Canvas& map, const TracedFigures& figures);

}  // namespace maps
