/*
 * Paints the sheet as layers of a model at the current interval, after telling the user how many
 * sheets that takes. The progress bar shows until the painting ends, and the busy state is lifted
 * last.
 */
#include <memory>

#include "maps/ModelSheets.h"
#include "sheet/ModelLayers.h"
#include "sheet/ModelPalette.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

void Form1::modelsb() {
    ViewerState& s = *state_;
    services_.setProgressRange(0, 200);
    services_.setVisible("ProgressBar1", true);

    const int v = s.intervalValue;
    const std::int16_t n = sheet::modelLayerRange(s.minHeightText, s.maxHeightText, v).count;
    services_.setText("Text2", wording::fill(wording::translate("viewer", "%1ｍ間隔%2枚必要です"),
                                             {std::to_string(v), std::to_string(n)}));

    // The layers' palette entries exist only while the drawing runs.
    auto layerColour = std::make_unique<maps::LayerColours>();
    maps::findLayerColours(s.elevation, v, *layerColour);

    // The outcrop tool draws by inverting and may leave the map in that mode; the layers have to
    // overwrite what is there.
    map_.setDrawMode(ui::DrawMode::copyPen);
    forgetFiguresOnMap();
    maps::paintModelSheets(map_, *layerColour, progressByRow());
    services_.setVisible("ProgressBar1", false);
    maps::drawScaleBar(map_);
    cutFilesSave_.showModel(v);
    services_.setText("Text1", s.placeName);
    services_.setBusy(false);
}

}  // namespace viewer
