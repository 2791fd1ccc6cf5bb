/*
 * Draws the fixed scale bar: a baseline at y 412 with ticks rising 10 or 6 pixels.
 */
#include "maps/MapPainting.h"

namespace maps {

void drawScaleBar(ui::Canvas& map) {
    map.drawLine(300, 412, 380, 412);
    map.drawLine(300, 412, 300, 402);
    map.drawLine(320, 412, 320, 406);
    map.drawLine(340, 412, 340, 402);
    map.drawLine(380, 412, 380, 402);
}

}  // namespace maps
