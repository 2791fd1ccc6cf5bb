/*
 * Collects three clicks on the map, each with an elevation, and traces the plane through them.
 * start sets the first prompt, mouseUp takes one click at a time, and the third click computes the
 * plane and hands it to trace. trace fills in the outcrop tool's state in the form, so that the
 * figures, boxes and later steps read the plane as if that tool had set it. The crosses are drawn
 * by inverting pixels, so count_ must match what is on the picture.
 */
#include "viewer/ThreePointTool.h"

#include <algorithm>
#include <cmath>

#include "geology/AttitudeNotation.h"
#include "geology/ThreePointPlane.h"
#include "maps/PlaneFigures.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

std::string clickPrompt(int count) {
    return wording::fill(wording::translate("viewer", "面上の%1点目をクリックしてください"),
                         {std::to_string(count + 1)});
}

// The cell a click stands for, as the trace takes its reference cell.
std::pair<int, int> clickedCell(std::int16_t x, std::int16_t y) {
    // A cell covers two map pixels, and halves go to the even cell: x 101 gives 50.5 and so column
    // 50, while x 103 gives 51.5 and so column 52.
    return {sheet::roundHalfEven<int>(x / 2.0), sheet::roundHalfEven<int>(y / 2.0)};
}

}  // namespace

void ThreePointTool::start() {
    dropClicks();
    form_.services_.setVisible("Text12", true);
    form_.services_.setText("Text12", clickPrompt(0));
}

void ThreePointTool::dropClicks() {
    ui::Canvas& map = form_.map_;
    const ui::DrawMode mode = map.drawMode();
    // Inverting the same pixels a second time brings back the map beneath. This works only while
    // the crosses are still on the picture; after a repaint it would draw them anew, which is why
    // forgetClicks just resets the count.
    map.setDrawMode(ui::DrawMode::invert);
    for (int m = 0; m < count_; ++m) {
        maps::drawCross(map, x_[m], y_[m]);
    }
    map.setDrawMode(mode);
    count_ = 0;
}

void ThreePointTool::mouseUp(float x, float y) {
    ui::WindowServices& services = form_.services_;
    const ViewerState& s = form_.state();
    const std::int16_t px = sheet::roundHalfEven<std::int16_t>(x);
    const std::int16_t py = sheet::roundHalfEven<std::int16_t>(y);
    auto [column, row] = clickedCell(px, py);
    const std::int16_t ground = s.elevation.at(column, row);
    const std::string typed = services.inputBox(
        ground < 0
            ? wording::translate("viewer",
                                 "この点の標高(m)を入力してください (空欄: 地表の標高はありません)")
            : wording::fill(
                  wording::translate("viewer",
                                     "この点の標高(m)を入力してください (空欄: 地表の標高 %1m)"),
                  {std::to_string(ground)}));
    double elevation = ground;
    // A negative ground height marks a cell without data, so an empty answer is accepted only
    // where the ground has a height. Either refusal returns before count_ changes, and the user
    // repeats the same point.
    if (!typed.empty()) {
        auto stated = geology::statedElevation(typed);
        if (!stated) {
            form_.showMessage(wording::fill(
                wording::translate("viewer", "標高は数値(m)で入力してください: %1"), {typed}));
            return;
        }
        elevation = *stated;
    } else if (ground < 0) {
        form_.showMessage(wording::translate(
            "viewer", "データのない点です。標高を入力するか、別の点を選んでください"));
        return;
    }
    const int k = count_;
    x_[k] = px;
    y_[k] = py;
    elevation_[k] = elevation;
    ui::Canvas& map = form_.map_;
    map.setDrawMode(ui::DrawMode::invert);
    maps::drawCross(map, px, py);
    count_ = k + 1;
    if (count_ < 3) {
        services.setText("Text12", clickPrompt(count_));
        return;
    }

    // Still in invert mode, so this second drawing erases the three crosses before the strike line
    // or a message appears.
    for (int m = 0; m < 3; ++m) {
        maps::drawCross(map, x_[m], y_[m]);
    }
    // Only the count is reset. The positions and elevations stay in the arrays, where point and
    // trace read them below, and after a failure the next click is already the first.
    count_ = 0;
    const geology::GridFrame frame =
        geology::GridFrame::squareCells(form_.params().cellSpacingMetres);
    auto point = [&](int m) {
        auto [pc, pr] = clickedCell(x_[m], y_[m]);
        return geology::ContactPoint{frame.cell(pc, pr), elevation_[m]};
    };
    std::optional<geology::Plane> plane = geology::planeThrough(point(0), point(1), point(2));
    if (!plane) {
        form_.showMessage(wording::translate(
            "viewer", "3点が重なっているか一直線上にあるため、面が決まりません"));
        services.setText("Text12", clickPrompt(0));
        return;
    }
    trace(*plane);
}

void ThreePointTool::trace(const geology::Plane& plane) {
    ViewerState& s = form_.state();
    // The outcrop tool's fields as if it had been set to the plane, for its figures and what
    // reads them; the trace itself is of the plane found, its dip unrounded.
    const geology::ToolAttitude tool =
        geology::toolAttitudeOfDip(plane.dipAzimuthDegrees(), plane.dipDegrees());
    s.dipAngle = tool.dipAngle;
    s.strikeAzimuth = tool.strikeAzimuth;
    s.clickAzimuth = tool.clickAzimuth;
    s.refX = x_[0];
    s.refY = y_[0];
    // The strike line's offset, about 18 pixels long, from an azimuth in radians: 0 gives (0, 18)
    // and a quarter turn gives (18, 0).
    s.prevStrikeDx = sheet::roundHalfEven<std::int16_t>(std::sin(s.strikeAzimuth) * 18);
    s.prevStrikeDy = sheet::roundHalfEven<std::int16_t>(std::cos(s.strikeAzimuth) * 18);
    geology::StrikeText strike = geology::strikeText(s.strikeAzimuth);
    // Without a value in degrees, strikeDegrees keeps what it held before.
    if (strike.degrees) {
        s.strikeDegrees = *strike.degrees;
    }
    const bool level = plane.dipDegrees() == 0;

    // The boxes show the plane found to a tenth of a degree.
    ui::WindowServices& services = form_.services_;
    const geology::AttitudeTexts texts =
        geology::foundPlaneTexts(plane.dipAzimuthDegrees(), plane.dipDegrees());
    services.setVisible("Text10", true);
    services.setText("Text10", texts.strike);
    ui::Canvas& map = form_.map_;
    map.setDrawMode(ui::DrawMode::invert);
    maps::drawStrikeLine(map, s.refX, s.refY, s.prevStrikeDx, s.prevStrikeDy);
    form_.slant();
    services.setVisible("Text11", true);
    // A level plane, such as one through three equal elevations, gets its own dip text and mark.
    services.setText("Text11", level ? geology::shownDipText(0, s.dipAzimuth) : texts.dip);
    if (level) {
        maps::drawLevelMark(map, s.refX, s.refY, s.dipAzimuth);
    }
    // Stages 1 to 5 count as half-way when a new sheet is loaded and restart the outcrop tool; 6
    // lies past them.
    s.outcropStage = 6;
    form_.tracePlane(plane, texts, level);
}

}  // namespace viewer
