/*
 * Turns mouse events on the map into readouts and passes them to the tool in use. Each handler
 * clamps the position first, so the texts, the stored points and the tools work from the same
 * limited coordinates. Press and release store rounded pixels, while a move also works out
 * longitude, latitude and the cell's elevation.
 */
#include <charconv>
#include <cmath>

#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// The map is 400 x 400 pixels; a position of exactly 400 stays 400 (it reads cell 201, which
// holds 0).
void clamp(float& x, float& y) {
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    if (x >= 400)
        x = 400;
    if (y >= 400)
        y = 400;
}

// Shortest decimal text that reads back as the same single-precision value: 123 for a whole
// pixel, 123.5 for a fractional one.
std::string shortest(float value) {
    // The shortest form of a float fits easily in 32 characters. to_chars writes no closing zero,
    // so `end` has to bound the string.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

}  // namespace

std::string dmsText(std::int32_t seconds) {
    // For 502245 seconds: 139 degrees take 500400, the remaining 1845 hold 30 whole minutes, and
    // 502245 - 8370 * 60 leaves 45 seconds. Values of this size are exact in a double, so the
    // floors do not slip by one.
    double s = seconds;
    double degrees = std::floor(s / 3600);
    double minutes = std::floor(std::floor(s - degrees * 3600) / 60);
    double rest = s - std::floor(s / 60) * 60;
    auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
    return whole(degrees) + "゜" + whole(minutes) + "' " + whole(rest) + "\"";
}

void Form1::picture1MouseDown(int button, float x, float y) {
    clamp(x, y);
    // After the clamp the value lies between 0 and 400, so it fits in 16 bits.
    state_->pressX = sheet::roundHalfEven<std::int16_t>(x);
    state_->pressY = sheet::roundHalfEven<std::int16_t>(y);
    services_.setText("Text5", std::to_string(state_->pressX));
    services_.setText("Text6", std::to_string(state_->pressY));
    // Set before the tool is called: in invert mode a figure drawn a second time in the same place
    // disappears, leaving the map as it was.
    map_.setDrawMode(ui::DrawMode::invert);
    switch (state_->mouseTool) {
        case kSectionTool:
            sectionToolDown(button, x, y);
            break;
        case kOutcropTool:
            outcropToolDown(button, x, y);
            break;
        default:
            break;
    }
}

void Form1::picture1MouseMove(int button, float x, float y) {
    clamp(x, y);
    ViewerState& s = *state_;
    // Spacings are seconds of arc per cell and a cell is two pixels wide, hence the division by 2:
    // with a spacing of 2, x = 100 lies 100 seconds east of the west edge. Latitude is subtracted
    // because y grows southwards.
    s.cursorLongitude = sheet::roundHalfEven<std::int32_t>(
        static_cast<double>(s.cellSpacingLon) * x / 2 + s.westLongitude);
    s.cursorLatitude = sheet::roundHalfEven<std::int32_t>(
        s.northLatitude - static_cast<double>(s.cellSpacingLat) * y / 2);
    services_.setText("Text8", wording::fill(wording::translate("viewer", "東経　%1"),
                                             {dmsText(s.cursorLongitude)}));
    services_.setText("Text9", wording::fill(wording::translate("viewer", "北緯　 %1"),
                                             {dmsText(s.cursorLatitude)}));
    services_.setText("Text5", "X=" + shortest(x));
    services_.setText("Text6", "Y=" + shortest(y));
    // Cells count from 1, two pixels each: x = 0 gives column 1 and x = 100 gives column 51.
    int column = sheet::roundHalfEven<int>(x * 0.5 + 1);
    int row = sheet::roundHalfEven<int>(y * 0.5 + 1);
    services_.setText("Text7", std::to_string(s.elevation.at(column, row)) + "m");
    geoMap_.showDepthAt(column, row);
    map_.setDrawMode(ui::DrawMode::invert);
    switch (s.mouseTool) {
        case kSectionTool:
            sectionToolMove(button, x, y);
            break;
        case kOutcropTool:
            outcropToolMove(button, x, y);
            break;
        default:
            break;
    }
}

void Form1::picture1MouseUp(int button, float x, float y) {
    clamp(x, y);
    state_->releaseX = sheet::roundHalfEven<std::int16_t>(x);
    state_->releaseY = sheet::roundHalfEven<std::int16_t>(y);
    services_.setText("Text5", std::to_string(state_->releaseX));
    services_.setText("Text6", std::to_string(state_->releaseY));
    switch (state_->mouseTool) {
        case kSectionTool:
            sectionToolUp(button, x, y);
            break;
        case kOutcropTool:
            outcropToolUp(button, x, y);
            break;
        // This tool takes its points on release, so it has no case in the press and move handlers.
        case kThreePointTool:
            threePoint_.mouseUp(x, y);
            break;
        default:
            break;
    }
}

}  // namespace viewer
