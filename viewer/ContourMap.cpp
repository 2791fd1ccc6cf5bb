/*
 * Draws the contour map from the elevations at the chosen interval: bands are found first, their
 * steps marked, then the marks painted. The interval must already be in the state.
 */
#include "maps/ContourMap.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

void Form1::contoursb() {
    ViewerState& s = *state_;
    services_.setProgressRange(0, 200);
    services_.setVisible("ProgressBar1", true);
    map_.setDrawMode(ui::DrawMode::copyPen);
    services_.setBusy(true);
    map_.clear();
    // The map stops showing a model here, so saving cut files is disabled.
    cutFilesSave_.showModel(std::nullopt);

    // tintRed holds the marks: the grey each cell is drawn in.
    maps::findContourBands(s.elevation, s.intervalValue, s.contourLevel);
    maps::markContourSteps(s.contourLevel, s.tintRed);
    forgetFiguresOnMap();
    maps::paintContourMap(map_, s.tintRed, progressByRow());
    services_.setVisible("ProgressBar1", false);
    // Drawn after the map, whose painting would cover it.
    maps::drawScaleBar(map_);
    services_.setBusy(false);
    services_.setText("Text1", s.placeName);
    services_.setText("Text2", wording::fill(wording::translate("viewer", "等高線間隔  %1m"),
                                             {sheet::signPlaceText(s.intervalValue)}));
}

}  // namespace viewer
