#include <cmath>

#include "Form1.h"
#include "IntervalDivider.h"
#include "NumberRules.h"

namespace viewer {

namespace {

using LayerColours = sheet::CellGrid<std::int16_t, 211>;

constexpr std::int16_t kNoDataEntry = 1;  // blue
constexpr int kFirstLayerEntry = 2;       // green; the layers run through entries 2 to 15
constexpr int kLayerEntries = 14;

// Palette entry of a cell's layer, found per cell rather than by one sweep of the grid per
// layer: layer k = floor(e / v) takes entry 2 + (k mod 14), which is what a sweep from the lowest
// layer upwards, starting at 2 + (lowest mod 14) and wrapping from 15 to 2, gives it. The sheet's
// extremes bound every cell, so every cell with data lies in one of the swept layers.
std::int16_t layerEntry(std::int16_t e, const sheet::IntervalDivider& v) {
    if (e < 0) {
        return kNoDataEntry;
    }
    return static_cast<std::int16_t>(kFirstLayerEntry + v.quotient(e) % kLayerEntries);
}

}  // namespace

void Form1::modelsb() {
    ViewerState& s = *state_;
    services_.setProgressRange(0, 200);
    services_.setVisible("ProgressBar1", true);

    const int v = s.intervalValue;
    const auto a = sheet::roundHalfEven<std::int16_t>(
        std::floor(sheet::parseLeadingNumber(s.minHeightText) / v));
    const auto b = sheet::roundHalfEven<std::int16_t>(
        std::floor(sheet::parseLeadingNumber(s.maxHeightText) / v) + 1);
    const auto n = static_cast<std::int16_t>(b - a);
    services_.setText("Text2", std::to_string(v) + "ｍ間隔" + std::to_string(n) + "枚必要です");

    LayerColours layerColour;
    const sheet::IntervalDivider interval(v);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            layerColour.set(i, j, layerEntry(s.elevation.at(i, j), interval));
        }
    }

    map_.setDrawMode(ui::DrawMode::copyPen);
    forgetFiguresOnMap();
    // The cell's four pixels take one colour, so the order they are set in does not matter.
    paintCells([&layerColour](int i, int j) { return ui::paletteColour(layerColour.at(i, j)); });
    services_.setVisible("ProgressBar1", false);
    drawScaleBar();
    services_.setText("Text1", s.placeName);
    services_.setBusy(false);
}

}  // namespace viewer
