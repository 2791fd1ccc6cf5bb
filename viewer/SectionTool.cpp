/*
 * Lets the user drag a section line over the map. profileClick selects the tool, a press or move
 * with button 1 draws the line and records it in the band fields, and the release hands over to
 * prof, which draws the section.
 */
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

void Form1::profileClick() {
    threePoint_.dropClicks();
    state_->mouseTool = kSectionTool;
    services_.setVisible("Text12", true);
    services_.setText("Text12",
                      wording::translate("viewer", "マウスをドラッグして断面の始点・終点を決定"));
}

void Form1::sectionToolDown(int button, float x, float y) {
    if (button != 1) {
        return;
    }
    ViewerState& s = *state_;
    // A new line starts; the one of an earlier drag stays on the map.
    map_.drawLine(s.pressX, s.pressY, x, y);
    s.bandStartX = s.pressX;
    s.bandStartY = s.pressY;
    s.bandEndX = sheet::roundHalfEven<std::int16_t>(x);
    s.bandEndY = sheet::roundHalfEven<std::int16_t>(y);
    s.bandOnMap = true;
}

void Form1::sectionToolMove(int button, float x, float y) {
    if (button != 1) {
        return;
    }
    ViewerState& s = *state_;
    // Drawn a second time in invert mode, the previous line vanishes. This comes before the band
    // fields are overwritten, as they hold its ends.
    if (s.bandOnMap) {
        map_.drawLine(s.bandStartX, s.bandStartY, s.bandEndX, s.bandEndY);
    }
    map_.drawLine(s.pressX, s.pressY, x, y);
    s.bandStartX = s.pressX;
    s.bandStartY = s.pressY;
    s.bandEndX = sheet::roundHalfEven<std::int16_t>(x);
    s.bandEndY = sheet::roundHalfEven<std::int16_t>(y);
    s.bandOnMap = true;
}

void Form1::sectionToolUp(int, float, float) {
    prof();
}

}  // namespace viewer
