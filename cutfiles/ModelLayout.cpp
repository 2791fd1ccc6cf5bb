/*
 * Turns a sheet's elevations into the cards of a stepped model, each a mask of cells with the
 * outlines traced round it. buildLayers first refuses a sheet with too many layers, then builds
 * them from the bottom up, adding each one's corners to a running total that addCorners checks.
 * buildLayer keeps the drawing's cells in `cells` and edits a copy, `cut`; `pieces` has to be
 * traced again whenever `cut` changes.
 */
#include "cutfiles/ModelLayout.h"

#include <algorithm>

#include "cutfiles/Outlines.h"
#include "cutfiles/PolygonOps.h"
#include "sheet/ModelLayers.h"
#include "wording/Translation.h"

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;

// The test is >= rather than ==, so the masks nest: a cell set for one layer is set for every
// lower one too.
CellMask cellsFrom(const SheetModel& sheet, int interval, int layer) {
    CellMask mask;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            mask.set(i, j, sheet::modelLayer(sheet.elevation.at(i, j), interval) >= layer);
        }
    }
    return mask;
}

int layerCount(const SheetModel& sheet, int interval) {
    return sheet::modelLayerRange(sheet.minHeightText, sheet.maxHeightText, interval).count;
}

// Pieces no disc of the width fits in are too narrow to cut: the knife's kerf takes them, or
// they break.
void leaveOutNarrow(Layer& layer, CellMm cell, double widthMm) {
    std::vector<bool> narrow;
    for (const Piece& piece : layer.pieces) {
        narrow.push_back(narrowerThan(outlineInMm(piece, cell), widthMm));
        if (!narrow.back()) {
            continue;
        }
        if (layer.leftOut.size() < kListedLeftOut) {
            layer.leftOut.push_back({LeftOut::Kind::narrow, piece.outer,
                                     static_cast<double>(piece.cells) * cell.x * cell.y});
        }
        ++layer.narrowLeftOut;
    }
    // With nothing narrow the mask is unchanged, and the pieces already traced still match it.
    if (std::find(narrow.begin(), narrow.end(), true) == narrow.end()) {
        return;
    }
    // Piece k holds the cells componentsOf numbers k + 1; whatever lies in its holes stays.
    const Components pieces = componentsOf(layer.cut);
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            // A cell of no piece has the number 0, which must be ruled out before 1 is taken off:
            // p = 3 looks up narrow[2].
            if (int p = pieces.at(i, j); p && narrow[static_cast<std::size_t>(p - 1)]) {
                layer.cut.set(i, j, false);
            }
        }
    }
    layer.pieces = tracePieces(layer.cut);
}

}  // namespace

int layerCount(const SheetModel& sheet, const Material& material) {
    return layerCount(sheet, material.intervalMetres);
}

// The interval named in the message is found by trying each whole metre upwards from the one
// chosen. With some 3,700 m between lowest and highest, 5 m gives about 740 layers, 7 m about 530
// and 8 m about 460, so 8 is named.
void checkLayerCount(const SheetModel& sheet, const Material& material) {
    const int count = layerCount(sheet, material.intervalMetres);
    if (count <= kMostLayers) {
        return;
    }
    int enough = material.intervalMetres;
    while (layerCount(sheet, enough) > kMostLayers) {
        ++enough;
    }
    throw ModelTooLarge(
        wording::fill(wording::translate("cutfiles",
                                         "%1m間隔ではこの数値地図に%2枚の層ができます。作るのは%3枚"
                                         "までなので、%4m以上の間隔を選んでください"),
                      {std::to_string(material.intervalMetres), std::to_string(count),
                       std::to_string(kMostLayers), std::to_string(enough)}));
}

std::size_t cornersOf(const Piece& piece) {
    std::size_t corners = piece.outer.size();
    for (const Ring& hole : piece.holes) {
        corners += hole.size();
    }
    return corners;
}

Layer buildLayer(const SheetModel& sheet, const Material& material, int k, int number) {
    const int v = material.intervalMetres;
    const CellMm cell = cellMm(sheet, material);
    // At 1:50000 a 50 m cell is 1 mm square on the card, so a least area of 4 mm² leaves out
    // islands of up to three cells and keeps one of four, the test being a strict <.
    const double cellArea = cell.x * cell.y;
    Layer layer{number,
                k * v,
                sheet::modelLayerEntry(static_cast<std::int16_t>(k * v), v),
                cellsFrom(sheet, v, k),
                {},
                {},
                {}};
    layer.cut = layer.cells;
    auto leaveOut = [&layer](LeftOut::Kind kind, const Ring& ring, double area) {
        if (layer.leftOut.size() < kListedLeftOut) {
            layer.leftOut.push_back({kind, ring, area});
        }
        ++(kind == LeftOut::Kind::island ? layer.islandsLeftOut
           : kind == LeftOut::Kind::hole ? layer.holesLeftOut
                                         : layer.narrowLeftOut);
    };
    // Traced from `cells`, so the rings stay as they are while `cut` is edited below. An island's
    // area is that within its outer ring, holes included.
    const std::vector<Piece> traced = tracePieces(layer.cells);
    std::vector<double> areas;
    for (const Piece& piece : traced) {
        areas.push_back(static_cast<double>(signedCellArea(piece.outer)) * cellArea);
    }
    // Islands first: an island inside a hole left out is smaller still, and the filled hole
    // must stay filled.
    for (std::size_t p = 0; p < traced.size(); ++p) {
        if (areas[p] < material.minAreaMm2) {
            leaveOut(LeftOut::Kind::island, traced[p].outer, areas[p]);
            fillRing(traced[p].outer, layer.cut, false);
        }
    }
    for (std::size_t p = 0; p < traced.size(); ++p) {
        // The holes of an island left out are passed over: filling one would put card back where
        // the island was cleared.
        if (areas[p] < material.minAreaMm2) {
            continue;
        }
        for (const Ring& hole : traced[p].holes) {
            double area = static_cast<double>(-signedCellArea(hole)) * cellArea;
            if (area < material.minAreaMm2) {
                leaveOut(LeftOut::Kind::hole, hole, area);
                fillRing(hole, layer.cut, true);
            }
        }
    }
    // Widths are judged on these new outlines, since a hole that has just been filled no longer
    // thins the piece round it.
    layer.pieces = tracePieces(layer.cut);
    if (material.minWidthMm > 0) {
        leaveOutNarrow(layer, cell, material.minWidthMm);
    }
    return layer;
}

// `corners` carries over from layer to layer, so layers must come in order from the bottom for the
// right one to be named: two of 600,000 corners each throw at the second.
void addCorners(const Layer& layer, const Material& material, int layerCount,
                std::size_t& corners) {
    for (const Piece& piece : layer.pieces) {
        corners += cornersOf(piece);
    }
    if (corners > kMostCorners) {
        throw ModelTooLarge(wording::fill(
            wording::translate(
                "cutfiles",
                "%1m間隔ではこの数値地図の切り抜き線の角が%2を超えます（%3枚中%4枚目で"
                "超えます）。型紙が大きくなりすぎるので、間隔を大きくしてください"),
            {std::to_string(material.intervalMetres), std::to_string(kMostCorners),
             std::to_string(layerCount), std::to_string(layer.number)}));
    }
}

std::vector<Layer> buildLayers(const SheetModel& sheet, const Material& material) {
    checkLayerCount(sheet, material);
    const sheet::ModelLayerRange range =
        sheet::modelLayerRange(sheet.minHeightText, sheet.maxHeightText, material.intervalMetres);
    std::vector<Layer> layers;
    std::size_t corners = 0;
    for (int k = range.lowest; k < range.limit; ++k) {
        layers.push_back(buildLayer(sheet, material, k, static_cast<int>(layers.size()) + 1));
        addCorners(layers.back(), material, range.count, corners);
    }
    return layers;
}

}  // namespace cutfiles
