/*
 * Turns a sheet's elevations into palette entries, with one divider, built once for the interval,
 * serving all 40,000 cells.
 */
#include "maps/ModelSheets.h"

#include "sheet/IntervalDivider.h"

namespace maps {

void findLayerColours(const sheet::ElevationGrid& grid, int interval, LayerColours& colours) {
    const sheet::IntervalDivider divider(interval);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            colours.set(i, j, sheet::modelLayerEntry(grid.at(i, j), divider));
        }
    }
}

}  // namespace maps
