#include <cmath>

#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "viewer/OutcropFigures.h"
#include "viewer/OutcropGeometry.h"

namespace viewer {

namespace {

// Inverts every cell with data whose ground lies at or above the plane. The same call undoes
// it, as long as the plane and the ground are the same.
void invertCellsAbovePlane(ui::Canvas& map, const ViewerState& s) {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            std::int16_t ground = s.elevation.at(i, j);
            if (s.planeHeights.at(i, j) <= ground && ground >= 0) {
                // The outline of the box (2i - 1, 2j - 1)-(2i, 2j) is its four pixels; set as
                // whole pixels they cost a fraction of a general box, and a trace may invert
                // all 40,000 cells.
                map.setPixel(2 * i - 1, 2 * j - 1, ui::kBlack);
                map.setPixel(2 * i, 2 * j - 1, ui::kBlack);
                map.setPixel(2 * i - 1, 2 * j, ui::kBlack);
                map.setPixel(2 * i, 2 * j, ui::kBlack);
            }
        }
    }
}

}  // namespace

void Form1::flatf() {
    ViewerState& s = *state_;
    s.outcropStage = 6;
    int rc = sheet::roundHalfEven<int>(s.refX / 2.0);
    int rr = sheet::roundHalfEven<int>(s.refY / 2.0);
    traceFromReference(s.elevation.at(rc, rr));
}

void Form1::traceFromReference(double refHeight) {
    ViewerState& s = *state_;
    s.refHeight = refHeight;

    double dip = s.dipAngle * kHalfTurn / 180;
    double a = s.dipAzimuth;
    s.rowFactor = std::sin(a - kQuarterTurn) * std::cos(kQuarterTurn - dip);
    s.colFactor = std::cos(a - kQuarterTurn) * std::cos(kQuarterTurn - dip);
    s.cosDipFactor = std::sin(kQuarterTurn - dip);
    if (s.cosDipFactor == 0) {
        s.cosDipFactor = 0.001;  // a vertical plane, made merely very steep
    }

    const double c = params_.cellSpacingMetres;
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.planeHeights.set(i, j,
                               (c * s.refY / 2 - c * j) * s.rowFactor / s.cosDipFactor +
                                   (c * s.refX / 2 - c * i) * s.colFactor / s.cosDipFactor +
                                   s.refHeight);
        }
    }

    map_.setDrawMode(ui::DrawMode::invert);
    invertCellsAbovePlane(map_, s);
    s.tracedFigures = {s.refX,         s.refY,       s.prevStrikeDx,
                       s.prevStrikeDy, s.dipAzimuth, s.dipAngle == 0};
    s.planeTraced = true;
    s.planeInUse = true;
    services_.setVisible("Text12", false);
    services_.setVisible("Command1", true);
    services_.setEnabled("savetrace", true);
    services_.setEnabled("beds", true);
}

void Form1::clearPlaneHeights() {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            state_->planeHeights.set(i, j, 0);
        }
    }
}

void Form1::command1Click() {
    ViewerState& s = *state_;
    // A sequence laid on the plane goes first, leaving the plane as it was traced.
    if (!s.beds.thicknesses.empty()) {
        removeBeds();
        return;
    }
    if (s.planeTraced) {
        // The figures as the trace left them, inverted again whatever mode a plan command left
        // the map in and whatever the tool has drawn since.
        const TracedFigures& f = s.tracedFigures;
        ui::DrawMode mode = map_.drawMode();
        map_.setDrawMode(ui::DrawMode::invert);
        drawDipTick(map_, f.refX, f.refY, f.dipAzimuth);
        if (f.levelMark) {
            drawLevelMark(map_, f.refX, f.refY, f.dipAzimuth);
        }
        if (f.strikeDx != 0 || f.strikeDy != 0) {
            drawStrikeLine(map_, f.refX, f.refY, f.strikeDx, f.strikeDy);
        }
        invertCellsAbovePlane(map_, s);
        map_.setDrawMode(mode);
        s.planeTraced = false;
    }
    clearPlaneHeights();
    s.planeInUse = false;
    services_.setEnabled("savetrace", false);
    services_.setEnabled("beds", false);
    services_.setVisible("Command1", false);
    services_.setVisible("Text10", false);
    services_.setVisible("Text11", false);
    services_.setText("Text10", "strike");
    services_.setText("Text11", "dip");
}

}  // namespace viewer
