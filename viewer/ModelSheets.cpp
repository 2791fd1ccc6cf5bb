#include "sheet/ModelLayers.h"
#include "sheet/ModelPalette.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

using LayerColours = sheet::CellGrid<std::int16_t, 211>;

}  // namespace

void Form1::modelsb() {
    ViewerState& s = *state_;
    services_.setProgressRange(0, 200);
    services_.setVisible("ProgressBar1", true);

    const int v = s.intervalValue;
    const std::int16_t n = sheet::modelLayerRange(s.minHeightText, s.maxHeightText, v).count;
    services_.setText("Text2", wording::fill(wording::translate("viewer", "%1ｍ間隔%2枚必要です"),
                                             {std::to_string(v), std::to_string(n)}));

    // Each cell's entry is found per cell: layer k takes 2 + (k mod 14), which is what a sweep
    // from the lowest layer upwards, wrapping from 15 to 2, gives it, and the sheet's extremes
    // bound every cell, so every cell with data lies in one of the swept layers.
    LayerColours layerColour;
    const sheet::IntervalDivider interval(v);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            layerColour.set(i, j, sheet::modelLayerEntry(s.elevation.at(i, j), interval));
        }
    }

    map_.setDrawMode(ui::DrawMode::copyPen);
    forgetFiguresOnMap();
    // The cell's four pixels take one colour, so the order they are set in does not matter.
    paintCells([&layerColour](int i, int j) { return sheet::paletteColour(layerColour.at(i, j)); });
    services_.setVisible("ProgressBar1", false);
    drawScaleBar();
    showModelOnMap(v);
    services_.setText("Text1", s.placeName);
    services_.setBusy(false);
}

}  // namespace viewer
