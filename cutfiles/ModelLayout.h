#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "cutfiles/CellMask.h"
#include "cutfiles/Rings.h"
#include "sheet/ElevationGrid.h"

namespace cutfiles {

// The ground size of one of a sheet's cells, metres: east-west and north-south.
struct CellMetres {
    double eastWest = 50;
    double northSouth = 50;
};

// A loaded sheet as the model needs it: the same elevations and extremes the viewer holds, and
// its cells as large as they are on the ground (or as the windows' square cells take them).
struct SheetModel {
    std::string code;
    std::string placeName;  // UTF-8
    sheet::ElevationGrid elevation;
    CellMetres cellMetres;
    std::string minHeightText;
    std::string maxHeightText;
};

// How the model is built: its layer interval, the scale its plan is drawn at, the board its
// cards are cut from and the cutter that cuts them.
struct Material {
    int intervalMetres = 100;
    int scale = 50000;  // 1 : scale
    double boardMm = 2.0;
    double minAreaMm2 = 4.0;      // islands and holes smaller than this are not cut
    double minWidthMm = 0;        // nor pieces narrower than this anywhere
    double kerfMm = 0;            // what the cutter burns away: each cut is moved out by half
    bool smoothOutlines = false;  // along the ground's contour rather than the cells' edges
};

// A cutter's bed and the boards it takes, or a printer's bed.
struct Bed {
    double widthMm;
    double heightMm;
};

// One cell on the card, in millimetres: across (east-west) and down (north-south).
struct CellMm {
    double x;
    double y;
};
inline CellMm cellMm(const SheetModel& sheet, const Material& material) {
    return {sheet.cellMetres.eastWest * 1000.0 / material.scale,
            sheet.cellMetres.northSouth * 1000.0 / material.scale};
}

// An island, a hole or a piece left out of a layer's cut because it is smaller or narrower
// than the material allows.
struct LeftOut {
    enum class Kind { island, hole, narrow };
    Kind kind;  // a hole is kept filled
    Ring ring;
    double areaMm2;
};

// The islands and holes left out of a layer that are named one by one; the others are counted. A
// sheet of noise leaves out thousands a layer, which no one reads through.
inline constexpr std::size_t kListedLeftOut = 5;

// One card of the model, layer `number` counting from 1 at the bottom: every cell at or above
// `lowerBoundMetres`, the same cells the model drawing colours in this layer's class and above.
struct Layer {
    int number;
    int lowerBoundMetres;
    int paletteEntry;           // its colour in the model drawing
    CellMask cells;             // as the drawing has them
    CellMask cut;               // as cut: less the islands left out, with the holes left out filled
    std::vector<Piece> pieces;  // the outlines of `cut`
    std::vector<LeftOut> leftOut;  // the first kListedLeftOut left out: islands, holes, narrow
    std::size_t islandsLeftOut = 0;
    std::size_t holesLeftOut = 0;
    std::size_t narrowLeftOut = 0;
};

// Every card is held in memory at once (the pin holes must go through them all), so their number
// is bounded: far more than any interval the drawing offers gives on a real sheet.
inline constexpr int kMostLayers = 500;
// The outlines of all the cards are held at once too, and drawn three or four times over (a
// card's cut, the etch of the card below, the overview, the PDF): their corners are bounded,
// which bounds the memory, the time and the size of the files. The sample sheets at 10 m a layer
// take fewer than 50,000; noise takes 20,000 a layer.
inline constexpr std::size_t kMostCorners = 1'000'000;

// Thrown for a model larger than is made: more than kMostLayers layers, more than kMostCorners
// corners of outline, more than the PDF's pages. The message says what to choose instead.
struct ModelTooLarge : std::length_error {
    using std::length_error::length_error;
};
// Throws ModelTooLarge, naming the smallest interval that gives no more than kMostLayers.
void checkLayerCount(const SheetModel& sheet, const Material& material);
// How many layers buildLayers makes.
int layerCount(const SheetModel& sheet, const Material& material);
// The corners of a piece's outline and its holes.
std::size_t cornersOf(const Piece& piece);

// The layers from the sheet's lowest to its highest, as many as the drawing's legend counts.
// Throws ModelTooLarge, before holding much more than the bound.
std::vector<Layer> buildLayers(const SheetModel& sheet, const Material& material);

// The parts of buildLayers, for a build on several threads (ParallelLayers.h): the layer of the
// cells k intervals up and above, numbered `number`; and the corners of the layers so far with
// this one's, throwing ModelTooLarge, naming it, once they pass the bound.
Layer buildLayer(const SheetModel& sheet, const Material& material, int k, int number);
void addCorners(const Layer& layer, const Material& material, int layerCount, std::size_t& corners);

}  // namespace cutfiles
