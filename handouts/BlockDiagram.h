#pragma once

#include <functional>
#include <optional>

#include "handouts/GeologicalMap.h"
#include "handouts/MapPage.h"
#include "ui/Canvas.h"

namespace handouts {

// What a block diagram shows: the sheet's ground as the top of a solid block, the top coloured
// cell by cell and the walls point by point.
struct BlockScene {
    const sheet::ElevationGrid& ground;
    double cellEastWest = 50;  // metres
    double cellNorthSouth = 50;
    std::function<ui::Rgb(int column, int row)> topColour;
    // x east and y south in cells, as GeologicalMap::unitAt takes them; height in metres.
    std::function<ui::Rgb(double x, double y, double height)> wallColour;
    // Lines where the unit or the fault block changes, on the top and the walls.
    const GeologicalMap* geology = nullptr;
    // Contours on the top at this interval.
    std::optional<int> contourInterval;
};

// The scene of a drawing as the map page draws it: the tint, the contours, or the geological
// drawing's units.
BlockScene blockScene(const PageSheet& sheet, const MapChoice& choice);

// How the block is seen: from the azimuth (degrees clockwise from north, where the viewer
// stands) and the altitude above the horizon, in parallel projection; heights exaggerated.
struct BlockView {
    double azimuth = 225;  // from the south-west
    double altitude = 30;
    double exaggeration = 1;
    int width = 1000;
    int height = 800;
    bool shading = true;  // the light from the north-west, as on a relief map
};

// Where points of the block fall on the picture.
class BlockProjection {
  public:
    BlockProjection(const BlockScene& scene, const BlockView& view);
    struct ScreenPoint {
        double x;
        double y;
        double depth;  // larger is nearer the viewer
    };
    // x east and y south in cells, height in metres.
    ScreenPoint project(double x, double y, double height) const;
    // The direction of true north on the picture, a unit vector, y down.
    std::pair<double, double> north() const;
    // The height of the block's base, metres.
    double base() const { return base_; }

  private:
    double cellEastWest_, cellNorthSouth_, exaggeration_;
    double right_[3], up_[3], toViewer_[3];
    double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    double base_ = 0;
};

struct BlockPicture {
    ui::Canvas picture;
    BlockProjection projection;
};

// The block: hidden parts hidden by a depth test at every pixel, the walls turned from the
// viewer left out, the two or three walls facing the viewer coloured where they cut the units,
// lines where units or fault blocks meet, and a north arrow in the corner. Throws
// std::invalid_argument for a view that shows no block (an altitude not above 0 or beyond 90).
BlockPicture drawBlock(const BlockScene& scene, const BlockView& view);

// The picture as a page for PDF or SVG: the picture at 4 pixels a millimetre with a caption
// saying the view and exaggeration.
Page blockPage(const BlockPicture& block, const BlockView& view, const std::string& caption,
               const Say& say);

}  // namespace handouts
