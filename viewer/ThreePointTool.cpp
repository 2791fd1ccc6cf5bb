#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "geology/ThreePointPlane.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "viewer/OutcropFigures.h"
#include "viewer/OutcropGeometry.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

std::string clickPrompt(int count) {
    return wording::fill(wording::translate("viewer", "面上の%1点目をクリックしてください"),
                         {std::to_string(count + 1)});
}

// The cell a click stands for, as the trace takes its reference cell.
std::pair<int, int> clickedCell(std::int16_t x, std::int16_t y) {
    return {sheet::roundHalfEven<int>(x / 2.0), sheet::roundHalfEven<int>(y / 2.0)};
}

std::optional<double> statedElevation(const std::string& typed) {
    double value = 0;
    auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (error != std::errc() || end != typed.data() + typed.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void Form1::dropThreePointClicks() {
    ViewerState& s = *state_;
    const ui::DrawMode mode = map_.drawMode();
    map_.setDrawMode(ui::DrawMode::invert);
    for (int m = 0; m < s.threePointCount; ++m) {
        drawCross(map_, s.threePointX[m], s.threePointY[m]);
    }
    map_.setDrawMode(mode);
    s.threePointCount = 0;
}

void Form1::threePointClick() {
    ViewerState& s = *state_;
    removeBeds();
    dropThreePointClicks();
    s.mouseTool = kThreePointTool;
    services_.setVisible("Text12", true);
    services_.setText("Text12", clickPrompt(0));
}

void Form1::threePointToolUp(int, float x, float y) {
    ViewerState& s = *state_;
    const std::int16_t px = sheet::roundHalfEven<std::int16_t>(x);
    const std::int16_t py = sheet::roundHalfEven<std::int16_t>(y);
    auto [column, row] = clickedCell(px, py);
    const std::int16_t ground = s.elevation.at(column, row);
    const std::string typed = services_.inputBox(
        ground < 0
            ? wording::translate("viewer",
                                 "この点の標高(m)を入力してください (空欄: 地表の標高はありません)")
            : wording::fill(
                  wording::translate("viewer",
                                     "この点の標高(m)を入力してください (空欄: 地表の標高 %1m)"),
                  {std::to_string(ground)}));
    double elevation = ground;
    if (!typed.empty()) {
        auto stated = statedElevation(typed);
        if (!stated) {
            services_.messageBox(
                wording::fill(wording::translate("viewer", "標高は数値(m)で入力してください: %1"),
                              {typed}),
                ui::MessageButtons::ok, false, ui::MessageTitle::none());
            return;
        }
        elevation = *stated;
    } else if (ground < 0) {
        services_.messageBox(
            wording::translate("viewer",
                               "データのない点です。標高を入力するか、別の点を選んでください"),
            ui::MessageButtons::ok, false, ui::MessageTitle::none());
        return;
    }
    const int k = s.threePointCount;
    s.threePointX[k] = px;
    s.threePointY[k] = py;
    s.threePointElevation[k] = elevation;
    map_.setDrawMode(ui::DrawMode::invert);
    drawCross(map_, px, py);
    s.threePointCount = k + 1;
    if (s.threePointCount < 3) {
        services_.setText("Text12", clickPrompt(s.threePointCount));
        return;
    }

    for (int m = 0; m < 3; ++m) {
        drawCross(map_, s.threePointX[m], s.threePointY[m]);
    }
    s.threePointCount = 0;
    const double c = params_.cellSpacingMetres;
    auto point = [&](int m) {
        auto [pc, pr] = clickedCell(s.threePointX[m], s.threePointY[m]);
        return geology::ContactPoint{c * pc, -c * pr, s.threePointElevation[m]};
    };
    std::optional<geology::PlaneAttitude> plane =
        geology::planeThrough(point(0), point(1), point(2));
    if (!plane) {
        services_.messageBox(
            wording::translate("viewer", "3点が重なっているか一直線上にあるため、面が決まりません"),
            ui::MessageButtons::ok, false, ui::MessageTitle::none());
        services_.setText("Text12", clickPrompt(0));
        return;
    }
    traceThreePointPlane(*plane);
}

void Form1::traceThreePointPlane(const geology::PlaneAttitude& plane) {
    ViewerState& s = *state_;
    s.dipAngle = std::clamp<std::int16_t>(sheet::roundHalfEven<std::int16_t>(plane.dip), 0, 90);
    // In the tool's own angles, radians as the mouse gives them: the strike a quarter turn
    // anticlockwise of the dip direction (east-west for a level plane), the dip side taken as if
    // clicked there.
    if (s.dipAngle == 0) {
        s.strikeAzimuth = kQuarterTurn;
        s.clickAzimuth = kHalfTurn;
    } else {
        const double strike = std::fmod(plane.dipAzimuth + 270, 360);
        s.strikeAzimuth = strike * std::numbers::pi / 180;
        s.clickAzimuth = plane.dipAzimuth * std::numbers::pi / 180;
    }
    s.refX = s.threePointX[0];
    s.refY = s.threePointY[0];
    s.prevStrikeDx = sheet::roundHalfEven<std::int16_t>(std::sin(s.strikeAzimuth) * 18);
    s.prevStrikeDy = sheet::roundHalfEven<std::int16_t>(std::cos(s.strikeAzimuth) * 18);

    StrikeText strike = strikeText(s.strikeAzimuth);
    if (strike.degrees) {
        s.strikeDegrees = *strike.degrees;
    }
    services_.setVisible("Text10", true);
    services_.setText("Text10", strike.text);
    map_.setDrawMode(ui::DrawMode::invert);
    drawStrikeLine(map_, s.refX, s.refY, s.prevStrikeDx, s.prevStrikeDy);
    slant();
    services_.setVisible("Text11", true);
    services_.setText("Text11", shownDipText(s.dipAngle, s.dipAzimuth));
    if (s.dipAngle == 0) {
        drawLevelMark(map_, s.refX, s.refY, s.dipAzimuth);
    }
    s.outcropStage = 6;
    traceFromReference(s.threePointElevation[0]);
}

}  // namespace viewer
