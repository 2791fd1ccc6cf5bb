/*
 * Draws the outcrop tool's figures as lines and a circle placed about a pixel of the map. Pixel
 * rows count downwards, so the northward part of a direction is subtracted from y.
 */
#include "maps/PlaneFigures.h"

#include <cmath>

#include "geology/AttitudeNotation.h"

namespace maps {

void drawCross(ui::Canvas& map, int x, int y) {
    map.drawLine(x - 4, y - 4, x + 5, y + 5);
    map.drawLine(x + 4, y - 4, x - 5, y + 5);
}

void drawReferenceCircle(ui::Canvas& map, int refX, int refY) {
    map.drawCircle(refX, refY, 20);
}

void drawStrikeLine(ui::Canvas& map, int refX, int refY, int dx, int dy) {
    map.drawLine(refX - dx, refY + dy, refX + dx, refY - dy);
}

void drawDipTick(ui::Canvas& map, int refX, int refY, double dipAzimuth) {
    map.drawLine(refX, refY, refX + 8 * std::sin(dipAzimuth), refY - 8 * std::cos(dipAzimuth));
}

void drawLevelMark(ui::Canvas& map, int refX, int refY, double dipAzimuth) {
    // With a dip azimuth of 0 the dip tick runs 8 pixels up from the reference point and this mark
    // 15 pixels down.
    double away = dipAzimuth + geology::kHalfTurn;
    map.drawLine(refX, refY, refX + 15 * std::sin(away), refY - 15 * std::cos(away));
}

void drawTracedFigures(ui::Canvas& map, const TracedFigures& f) {
    drawDipTick(map, f.refX, f.refY, f.dipAzimuth);
    if (f.levelMark) {
        drawLevelMark(map, f.refX, f.refY, f.dipAzimuth);
    }
    // Without this test a record that holds no strike line would still call drawLine, with both
    // ends at the reference point.
    if (f.strikeDx != 0 || f.strikeDy != 0) {
        drawStrikeLine(map, f.refX, f.refY, f.strikeDx, f.strikeDy);
    }
}

}  // namespace maps
