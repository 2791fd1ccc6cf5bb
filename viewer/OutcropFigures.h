#pragma once

#include "ui/Canvas.h"

namespace viewer {

// The outcrop tool's marks on the map. Each is drawn in the map's current mode, `invert` while
// the tool works, so drawing a figure a second time with the same values removes it.

void drawCross(ui::Canvas& map, int x, int y);
void drawReferenceCircle(ui::Canvas& map, int refX, int refY);
// The strike line through the reference point, (dx, dy) its half-vector with dy pointing north.
void drawStrikeLine(ui::Canvas& map, int refX, int refY, int dx, int dy);
void drawDipTick(ui::Canvas& map, int refX, int refY, double dipAzimuth);
// Drawn for a level plane: points away from the dip tick, so the two cross the strike line.
void drawLevelMark(ui::Canvas& map, int refX, int refY, double dipAzimuth);

}  // namespace viewer
