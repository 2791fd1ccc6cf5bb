/*
 * Redraws the tint map for the current sheet and height interval, and finishes the loading of a
 * new sheet. The state that describes figures on the old picture is cleared before painting,
 * because figures drawn by inversion can be erased only while they are still there.
 */
#include "maps/TintMap.h"
#include "maps/MapPainting.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

void Form1::forgetFiguresOnMap() {
    ViewerState& s = *state_;
    s.bandOnMap = false;
    s.crossOnMap = false;
    s.planeTraced = false;  // the plane itself stays, for the sections, until its cancel
    s.prevStrikeDx = 0;
    s.prevStrikeDy = 0;
    threePoint_.forgetClicks();
    beds_.forgetMapUnderBeds();
    geoMap_.forgetMapUnder();
}

void Form1::drownew() {
    ViewerState& s = *state_;
    // When the loader shows progress, startReading has already set up the bar.
    if (!params_.loaderShowsProgress) {
        services_.setProgressRange(0, 200);
        services_.setVisible("ProgressBar1", true);
    }
    s.whiteThreshold = maps::whiteThreshold(s.intervalValue);
    s.whiteThresholdText = sheet::signPlaceText(s.whiteThreshold);
    services_.setText("Text2", wording::fill(wording::translate("viewer", "%1ｍ以上は白色表示"),
                                             {s.whiteThresholdText}));
    // A failure to divide stops the drawing before the picture changes.
    tintMap_.prepare(s.elevation, s.intervalValue);
    // The tools can leave the canvas in invert mode, as the three-point clicks do, and the tints
    // must replace the old pixels.
    map_.setDrawMode(ui::DrawMode::copyPen);
    forgetFiguresOnMap();
    cutFilesSave_.showModel(std::nullopt);
    tintMap_.paint(map_, s.elevation, progressByRow());
    services_.setVisible("ProgressBar1", false);
    maps::drawScaleBar(map_);
    services_.setVisible("Text13", true);
    services_.setText("Text1", s.placeName);
    services_.setBusy(false);
}

}  // namespace viewer
