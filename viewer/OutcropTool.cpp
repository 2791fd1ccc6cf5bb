/*
 * Runs the outcrop tool as a sequence of stages kept in outcropStage. A release sets the reference
 * point (1 to 2), moving turns the strike line until a press fixes it (2 to 3), a press picks the
 * dip side (3 to 4), and its release opens the dip angle stage (4 to 5), where a drag sets the
 * angle and the release calls flatf. Marks are inverted onto the map, so removing one means
 * drawing it again with the values it was drawn with.
 */
#include <cmath>

#include "geology/AttitudeNotation.h"
#include "maps/PlaneFigures.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "viewer/OutcropGeometry.h"
#include "wording/Translation.h"

namespace viewer {

using maps::drawCross;
using maps::drawLevelMark;
using maps::drawReferenceCircle;
using maps::drawStrikeLine;

void Form1::outcorpClick() {
    ViewerState& s = *state_;
    removeLaidOnMap();
    threePoint_.dropClicks();
    s.mouseTool = kOutcropTool;
    s.outcropStage = 1;
    // Marks that no strike line is on the map yet, so the first move of stage 2 has none to
    // remove.
    s.prevStrikeDx = 0;
    s.prevStrikeDy = 0;
    services_.setVisible("Text12", true);
    services_.setText("Text12",
                      wording::translate("viewer", "マウスをドラッグして基準点を選んでください"));
}

// Needs strikeAzimuth and clickAzimuth settled first: the dip direction is worked out from both,
// then its tick is drawn.
void Form1::slant() {
    ViewerState& s = *state_;
    s.dipAzimuth = geology::dipDirection(s.strikeAzimuth, s.clickAzimuth);
    map_.setDrawMode(ui::DrawMode::invert);
    maps::drawDipTick(map_, s.refX, s.refY, s.dipAzimuth);
}

void Form1::outcropToolDown(int, float x, float y) {
    ViewerState& s = *state_;
    // One cross at a time: a press of a second button moves it rather than adding another that
    // no release would remove.
    if (s.crossOnMap) {
        drawCross(map_, s.crossX, s.crossY);
    }
    drawCross(map_, s.pressX, s.pressY);
    s.crossX = s.pressX;
    s.crossY = s.pressY;
    s.crossOnMap = true;

    switch (s.outcropStage) {
        case 2:
            services_.setText("Text12",
                              wording::translate("viewer", "傾斜方向をクリックしてください"));
            // The second drawing at the same point takes away the circle left by stage 1.
            drawReferenceCircle(map_, s.refX, s.refY);
            s.outcropStage = 3;
            break;
        case 3:
            // A click on the reference point itself has no azimuth, and clickAzimuth keeps its
            // earlier value.
            if (auto azimuth = azimuthFromReference(x, y, s.refX, s.refY)) {
                s.clickAzimuth = *azimuth;
            }
            slant();
            s.outcropStage = 4;
            break;
        default:
            break;
    }
}

void Form1::outcropToolMove(int button, float x, float y) {
    ViewerState& s = *state_;
    if (button == 1) {
        s.pressX = sheet::roundHalfEven<std::int16_t>(x);
        s.pressY = sheet::roundHalfEven<std::int16_t>(y);
        // The cross is drawn at the rounded point, where it is later removed: at a half pixel
        // its odd-length arms would otherwise round differently.
        if (s.crossOnMap) {
            drawCross(map_, s.crossX, s.crossY);
            drawCross(map_, s.pressX, s.pressY);
            s.crossX = s.pressX;
            s.crossY = s.pressY;
        }
    }

    switch (s.outcropStage) {
        case 2: {
            services_.setText(
                "Text12",
                wording::translate("viewer", "マウスを移動させて走向を決めてからクリック"));
            services_.setVisible("Text10", true);
            map_.setDrawMode(ui::DrawMode::invert);
            if (auto azimuth = azimuthFromReference(x, y, s.refX, s.refY)) {
                s.strikeAzimuth = *azimuth;
            }
            // Half the line, 18 pixels long: a strike of 45 degrees gives (13, 13). Rounding
            // cannot give (0, 0), as one part is at least 12 for any azimuth, which leaves that
            // pair free to mean no line.
            s.strikeDx = sheet::roundHalfEven<std::int16_t>(std::sin(s.strikeAzimuth) * 18);
            s.strikeDy = sheet::roundHalfEven<std::int16_t>(std::cos(s.strikeAzimuth) * 18);
            // (0, 0) is no strike at all but the start of the stage, with nothing to remove; a
            // line of zero length would invert the reference pixel for good.
            if (s.prevStrikeDx != 0 || s.prevStrikeDy != 0) {
                drawStrikeLine(map_, s.refX, s.refY, s.prevStrikeDx, s.prevStrikeDy);
            }
            drawStrikeLine(map_, s.refX, s.refY, s.strikeDx, s.strikeDy);
            // Kept as drawn, since the next move must invert exactly these pixels to remove the
            // line.
            s.prevStrikeDx = s.strikeDx;
            s.prevStrikeDy = s.strikeDy;
            geology::StrikeText strike = geology::strikeText(s.strikeAzimuth);
            // Where the strike's text comes without a number of degrees, strikeDegrees keeps the
            // last one.
            if (strike.degrees) {
                s.strikeDegrees = *strike.degrees;
            }
            services_.setText("Text10", strike.text);
            break;
        }
        case 5:
            services_.setVisible("Text11", true);
            services_.setText(
                "Text12",
                wording::translate("viewer", "マウスの左ボタンを押しながら上下して傾斜角を決定"));
            // Moving without the left button leaves the angle alone, so the pointer can be brought
            // to the map before the drag.
            if (button == 1) {
                s.dipAngle = dipAngleFromRow(y);
                services_.setText("Text11", std::to_string(s.dipAngle));
            }
            break;
        default:
            break;
    }
}

void Form1::outcropToolUp(int, float x, float y) {
    ViewerState& s = *state_;
    map_.setDrawMode(ui::DrawMode::invert);
    // Removed where it was last drawn, which need not be the point of release.
    if (s.crossOnMap) {
        drawCross(map_, s.crossX, s.crossY);
        s.crossOnMap = false;
    }

    switch (s.outcropStage) {
        case 1:
            // Taken at the release, so the cross can be dragged into place first.
            s.refX = sheet::roundHalfEven<std::int16_t>(x);
            s.refY = sheet::roundHalfEven<std::int16_t>(y);
            drawReferenceCircle(map_, s.refX, s.refY);
            s.outcropStage = 2;
            break;
        case 4:
            // This release belongs to the click that chose the dip side. Had that press gone
            // straight to stage 5, the release would end the tool before an angle could be
            // dragged.
            s.outcropStage = 5;
            break;
        case 5:
            // Replaces the bare number shown during the drag with the dip's full text.
            services_.setText("Text11", geology::shownDipText(s.dipAngle, s.dipAzimuth));
            if (s.dipAngle == 0) {
                drawLevelMark(map_, s.refX, s.refY, s.dipAzimuth);
            }
            services_.setVisible("Text12", false);
            // Comes last, when reference point, strike, dip direction and angle have all been
            // through their stages.
            flatf();
            break;
        default:
            break;
    }
}

}  // namespace viewer
