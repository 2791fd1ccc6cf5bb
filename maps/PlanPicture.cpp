#include "maps/PlanPicture.h"

#include <memory>

#include "maps/ContourMap.h"
#include "maps/MapPainting.h"
#include "maps/ModelSheets.h"
#include "maps/TintMap.h"

namespace maps {

ui::Canvas planPicture(const sheet::ElevationGrid& grid, Plan plan, std::int16_t interval) {
    // Every drawing paints all the map's cells, so what a window showed before it is gone but for
    // the scale bar, which each draws again in the same place.
    ui::Canvas map = blankMapPicture();
    auto noProgress = [](int) {};
    switch (plan) {
        case Plan::tint: {
            // Each thread keeps the colour table of the interval it drew last: a batch of
            // sheets at one interval makes it once.
            thread_local TintMap tint;
            tint.prepare(grid, interval);
            tint.paint(map, grid, noProgress);
            break;
        }
        case Plan::contour: {
            // Grids of a whole sheet: not for a worker thread's stack.
            auto bands = std::make_unique<ContourBands>();
            auto marks = std::make_unique<ContourMarks>();
            findContourBands(grid, interval, *bands);
            markContourSteps(*bands, *marks);
            paintContourMap(map, *marks, noProgress);
            break;
        }
        case Plan::model: {
            auto colours = std::make_unique<LayerColours>();
            findLayerColours(grid, interval, *colours);
            paintModelSheets(map, *colours, noProgress);
            break;
        }
    }
    drawScaleBar(map);
    return map;
}

}  // namespace maps
