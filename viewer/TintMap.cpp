#include "sheet/IntervalDivider.h"
#include "sheet/NumberRules.h"
#include "sheet/TintRamp.h"
#include "sheet/TintSteps.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

void Form1::drawScaleBar() {
    // 80 pixels are 40 cells: 2 km on a 50 m sheet, 400 m on a 10 m sheet.
    map_.drawLine(300, 412, 380, 412);
    map_.drawLine(300, 412, 300, 402);
    map_.drawLine(320, 412, 320, 406);
    map_.drawLine(340, 412, 340, 402);
    map_.drawLine(380, 412, 380, 402);
}

void Form1::forgetFiguresOnMap() {
    ViewerState& s = *state_;
    s.bandOnMap = false;
    s.crossOnMap = false;
    s.planeTraced = false;  // the plane itself stays, for the sections, until its cancel
    s.prevStrikeDx = 0;
    s.prevStrikeDy = 0;
    s.threePointCount = 0;  // its crosses are gone: the clicks start again
    mapUnderBeds_.reset();  // the sequence stays for the sections, until the cancel
}

void Form1::drownew() {
    ViewerState& s = *state_;
    if (!params_.loaderShowsProgress) {
        services_.setProgressRange(0, 200);
        services_.setVisible("ProgressBar1", true);
    }
    s.whiteThreshold = sheet::roundHalfEven<std::int16_t>(s.intervalValue * 383.0);
    s.whiteThresholdText = sheet::signPlaceText(s.whiteThreshold);
    services_.setText("Text2", wording::fill(wording::translate("viewer", "%1ｍ以上は白色表示"),
                                             {s.whiteThresholdText}));

    const sheet::IntervalDivider interval(s.intervalValue);
    const sheet::TintRampColours& ramp = sheet::tintRamp();
    // Every load draws at the same interval: its table is kept for the next.
    const bool lookedUp = sheet::TintSteps::covers(s.intervalValue);
    if (lookedUp && (!tintSteps_ || tintSteps_->interval() != s.intervalValue)) {
        tintSteps_.emplace(s.intervalValue);
    }
    auto colourOf = [&](int h) {
        if (lookedUp && tintSteps_->holds(h)) [[likely]] {
            const sheet::TintSteps::Step& step = tintSteps_->at(h);
            return ui::rgb(step.red, step.green, step.blue);
        }
        std::int16_t t = interval.roundedHalfEven(h);
        sheet::TintColour colour = h < 0 ? sheet::kNoDataTint : sheet::tintColour(ramp, t);
        return ui::rgb(colour.red, colour.green, colour.blue);
    };
    // Only an interval the table does not cover can fail to divide: its colours are all worked
    // out once before the pixels, so that a failure stops the drawing before the picture changes.
    if (!lookedUp) {
        for (int i = 1; i <= 200; ++i) {
            for (int j = 1; j <= 200; ++j) {
                static_cast<void>(colourOf(s.elevation.at(i, j)));
            }
        }
    }
    map_.setDrawMode(ui::DrawMode::copyPen);
    forgetFiguresOnMap();
    showModelOnMap(std::nullopt);
    paintCells([&](int i, int j) { return colourOf(s.elevation.at(i, j)); });
    services_.setVisible("ProgressBar1", false);
    drawScaleBar();
    services_.setVisible("Text13", true);
    services_.setText("Text1", s.placeName);
    services_.setBusy(false);
}

}  // namespace viewer
