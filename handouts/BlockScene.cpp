/*
 * Prepares what a block diagram needs from a map page's choices, and lays the finished picture on
 * a page. The scene gets its colours as functions that drawBlock calls later, so what they capture
 * has to last until then. Setting the geology or the contour interval is also what makes drawBlock
 * draw lines; a tint scene sets neither.
 */
#include <cmath>
#include <memory>

#include "handouts/BlockDiagram.h"
#include "handouts/PageWriter.h"
#include "maps/TintMap.h"
#include "sheet/NumberRules.h"
#include "sheet/TintRamp.h"
#include "wording/Translation.h"

namespace handouts {

namespace {

constexpr ui::Rgb kPlainWall = ui::rgb(215, 200, 175);
constexpr ui::Rgb kOutsideUnits = ui::rgb(230, 230, 230);

}  // namespace

// The scene refers to the sheet's ground and to the chosen geological map without owning them, so
// both must outlive it. For a geology drawing the map must not be null.
BlockScene blockScene(const PageSheet& sheet, const MapChoice& choice) {
    BlockScene scene{sheet.ground, sheet.cellEastWest, sheet.cellNorthSouth, {}, {}, nullptr, {}};
    switch (choice.drawing) {
        case Drawing::tint: {
            // The window's tint map on the top, and the same colours by height on the walls.
            auto map = std::make_shared<ui::Canvas>(400, 400, ui::kWhite);
            maps::TintMap tint;
            tint.prepare(sheet.ground, choice.interval);
            tint.paint(*map, sheet.ground, [](int) {});
            // The shared pointer keeps the canvas alive after this function returns. It has two
            // pixels a cell each way, so cell (1,1) reads pixel (0,0) and cell (200,200) reads
            // pixel (398,398).
            scene.topColour = [map](int c, int r) { return map->pixel(2 * c - 2, 2 * r - 2); };
            const double interval = choice.interval;
            scene.wallColour = [interval](double, double, double height) {
                // A height of 130 at an interval of 50 gives 2.6, rounded to step 3. Heights below
                // 0, which the block's base can reach, take the colour of 0.
                const sheet::TintColour colour = sheet::tintColour(
                    sheet::roundHalfEven<std::int16_t>(std::max(0.0, height) / interval));
                return ui::rgb(colour.red, colour.green, colour.blue);
            };
            break;
        }
        case Drawing::contour:
            scene.topColour = [](int, int) { return ui::kWhite; };
            scene.wallColour = [](double, double, double) { return kPlainWall; };
            scene.contourInterval = choice.interval;
            break;
        case Drawing::geology: {
            const GeologicalMap* geology = choice.geology;
            scene.geology = geology;
            scene.topColour = [geology](int c, int r) {
                const int unit = geology->cellUnit(c, r).unit;
                // Ground outside the units has no entry in the list, so it is sorted out before
                // the index is used.
                return unit == kNoUnit ? kOutsideUnits
                                       : geology->units()[static_cast<std::size_t>(unit)].colour;
            };
            scene.wallColour = [geology](double x, double y, double height) {
                // A wall point is asked for by its own height, as it lies below the ground that
                // cellUnit answers for.
                const int unit = geology->unitAt(x, y, height).unit;
                return unit == kNoUnit ? kOutsideUnits
                                       : geology->units()[static_cast<std::size_t>(unit)].colour;
            };
            break;
        }
    }
    return scene;
}

Page blockPage(const BlockPicture& block, const BlockView& view, const std::string& caption,
               const Say& say) {
    constexpr double kPixelsPerMm = 4;
    const double width = block.picture.width() / kPixelsPerMm;
    const double height = block.picture.height() / kPixelsPerMm;
    // A picture of 1000 by 800 pixels is 250 by 200 mm, on a page of 270 by 224: 10 mm around it
    // and 4 more below for the two lines of text.
    Page page{width + 20, height + 24, {}};
    // The page gets its own copy of the picture, so it does not depend on the block.
    page.add(ImageItem{std::make_shared<ui::Canvas>(block.picture), 10, 10, width, height});
    char view_text[96];
    std::snprintf(view_text, sizeof view_text, "%g", view.exaggeration);
    page.add(TextItem{{10, height + 16}, caption, 3.2, Anchor::start, 0, true});
    page.add(TextItem{
        {10, height + 21},
        wording::fill(say(WORDING_NOOP("handouts", "方位 %1°・高度 %2° から見る　高さ %3 倍")),
                      {std::to_string(std::lround(view.azimuth)),
                       std::to_string(std::lround(view.altitude)), view_text}),
        2.6});
    return page;
}

}  // namespace handouts
