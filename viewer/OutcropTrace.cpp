/*
 * Traces a plane over the relief by inverting the map cells at or above it, and takes that trace
 * off again. flatf and traceFromReference turn the state's reference point and attitude into a
 * plane, and tracePlane stores it, fills the height grid and draws. command1Click undoes one layer
 * per click. It relies on inverting the same cells twice to bring the map back, so the heights
 * must stay unchanged in between.
 */
#include "maps/OutcropPlane.h"
#include "maps/PlaneFigures.h"
#include "maps/PlaneTrace.h"
#include "viewer/Form1.h"

namespace viewer {

void Form1::flatf() {
    ViewerState& s = *state_;
    s.outcropStage = 6;
    traceFromReference(maps::referenceGround(s.elevation, s.refX, s.refY));
}

geology::TracedPlane Form1::tracedPlane() const {
    return {state_->elevation, state_->planeHeights, state_->cosDipFactor};
}

void Form1::traceFromReference(double refHeight) {
    const ViewerState& s = *state_;
    const geology::GridFrame frame = geology::GridFrame::squareCells(params_.cellSpacingMetres);
    tracePlane(
        maps::planeOf({s.refX, s.refY, s.strikeAzimuth, s.dipAzimuth, s.dipAngle, refHeight},
                      frame),
        {geology::strikeText(s.strikeAzimuth).text, geology::dipText(s.dipAngle, s.dipAzimuth)},
        s.dipAngle == 0);
}

void Form1::tracePlane(const geology::Plane& plane, const geology::AttitudeTexts& texts,
                       bool level) {
    ViewerState& s = *state_;
    const geology::GridFrame frame = geology::GridFrame::squareCells(params_.cellSpacingMetres);
    plane_ = plane;
    planeTexts_ = texts;
    s.refHeight = plane_.refHeight();
    s.rowFactor = plane_.rowFactor();
    s.colFactor = plane_.colFactor();
    s.cosDipFactor = plane_.cosDipFactor();
    // tracedPlane reads cosDipFactor and these heights from the state, so both are set before the
    // inversion below.
    geology::fillPlaneHeights(plane_, frame, s.planeHeights);

    map_.setDrawMode(ui::DrawMode::invert);
    maps::invertCellsAtOrAbovePlane(map_, tracedPlane());
    // Kept apart from the live fields, since the reference point and strike may change before
    // command1Click needs the figures again.
    s.tracedFigures = {s.refX, s.refY, s.prevStrikeDx, s.prevStrikeDy, s.dipAzimuth, level};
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
    // What was laid on the map last goes first: the geological map, or the beds, and then the
    // plane as it was traced.
    if (geoMap_.drawn() && (geoMap_.drawnOverBeds() || !beds_.laid())) {
        geoMap_.removeFromMap();
        // The button stays while a plane or beds remain for a further click to remove.
        services_.setVisible("Command1", s.planeInUse || beds_.laid());
        return;
    }
    if (beds_.laid()) {
        beds_.remove();
        return;
    }
    if (s.planeTraced) {
        // The figures as the trace left them, inverted again whatever mode a plan command left
        // the map in and whatever the tool has drawn since.
        ui::DrawMode mode = map_.drawMode();
        map_.setDrawMode(ui::DrawMode::invert);
        maps::drawTracedFigures(map_, s.tracedFigures);
        maps::invertCellsAtOrAbovePlane(map_, tracedPlane());
        map_.setDrawMode(mode);
        s.planeTraced = false;
    }
    // Only after the inversion above, which compares the ground with these heights: zeroed first,
    // they would make it invert other cells and leave marks on the map.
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
