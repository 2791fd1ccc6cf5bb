/*
 * Lays the layers out as cards. Each layer is first reduced to a shape, its outlines in
 * millimetres plus a grid telling which piece a cell lies wholly on, and the rest of the code
 * works on shapes only, so the staircase and smooth styles share one path. The shapes of all
 * layers must exist before the first card is made, because the pins are placed through the whole
 * stack at once and a card's etch comes from the shape above it. Labels go on last, once the pins
 * they must avoid are known.
 */
#include "cutfiles/Cards.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cutfiles/EtchLines.h"
#include "cutfiles/LabelPlaces.h"
#include "cutfiles/LayerText.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/PolygonOps.h"
#include "cutfiles/SmoothOutlines.h"

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;

// A layer's outlines, with its cells numbered by the piece they lie wholly on.
struct LayerShape {
    // Outline p belongs to the cells numbered p + 1 in `pieces`; 0 there means no piece. Pins and
    // labels are matched to pieces by this offset, so the two must stay in the same order.
    std::vector<Outline> outlines;
    Components pieces;
};

LayerShape staircaseShape(const Layer& layer, CellMm cell) {
    LayerShape shape{{}, componentsOf(layer.cut)};
    for (const Piece& piece : layer.pieces) {
        shape.outlines.push_back(outlineInMm(piece, cell));
    }
    return shape;
}

// A cell lies wholly on a smooth piece when its centre lies inside the piece shrunk by half
// the cell's diagonal.
LayerShape smoothShape(std::vector<Outline> outlines, CellMm cell) {
    LayerShape shape{std::move(outlines), {}};
    // The grid has a border of one cell on every side, 202 x 202 in all, and starts as 0, so a
    // cell no piece claims below stays free.
    shape.pieces.labels.assign(static_cast<std::size_t>(kCells + 2) * (kCells + 2), 0);
    shape.pieces.count = static_cast<int>(shape.outlines.size());
    // A cell's corners are its farthest points from the centre, half a diagonal away. For cells of
    // 1 x 1 mm that is about 0.71 mm, so a centre at least that deep inside the piece has its
    // whole cell inside.
    const double halfDiagonal = std::hypot(cell.x, cell.y) / 2;
    for (std::size_t p = 0; p < shape.outlines.size(); ++p) {
        std::vector<MmRing> rings;
        // Shrinking can break a piece at a narrow neck into several outlines. Their rings are
        // pooled, so all the parts keep the number of the one piece they came from.
        for (const Outline& inner : offsetOutline(shape.outlines[p], -halfDiagonal)) {
            for (MmRing& ring : ringsOf(inner)) {
                rings.push_back(std::move(ring));
            }
        }
        const CellMask within = cellsInside(rings, cell);
        for (int i = 1; i <= kCells; ++i) {
            for (int j = 1; j <= kCells; ++j) {
                if (within.at(i, j)) {
                    shape.pieces.labels[static_cast<std::size_t>(i) * (kCells + 2) +
                                        static_cast<std::size_t>(j)] = static_cast<int>(p) + 1;
                }
            }
        }
    }
    return shape;
}

CellMask heldCells(const Components& pieces) {
    CellMask mask;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            // The piece numbers are dropped here, as pin placing asks only whether a layer holds
            // the cell. On smooth shapes the cells the contour runs through count as not held.
            mask.set(i, j, pieces.at(i, j) != 0);
        }
    }
    return mask;
}

std::vector<MmLine> linesInMm(const std::vector<std::vector<CellPoint>>& lines, CellMm cell) {
    std::vector<MmLine> out;
    for (const std::vector<CellPoint>& line : lines) {
        MmLine mm;
        for (const CellPoint& p : line) {
            // Cell points are measured from the sheet's edges, not from cell centres, so scaling
            // is enough: the centre of column 1 is x = 0.5, half a cell's width in millimetres.
            mm.push_back({p.x * cell.x, p.y * cell.y});
        }
        out.push_back(std::move(mm));
    }
    return out;
}

// The layer's whole label on its largest piece that takes it, the layer number on the others
// that do; the number alone on the largest that takes it when none takes the whole label.
void placeLabels(Card& card, const LayerShape& shape, const std::string& whole, CellMm cell,
                 const LabelKeepOut& keepOut) {
    const LabelFitter fitter(shape.pieces, cell, keepOut);
    const std::vector<LabelPlace> middles = deepestCells(shape.pieces);
    auto anchor = [&](std::size_t p) {
        const LabelPlace& m = middles[p];
        // Columns and rows count from 1, so half a cell is taken off to reach the centre: column 3
        // with cells 2 mm wide gives x = 5 mm.
        return MmPoint{(m.column - 0.5) * cell.x, (m.row - 0.5) * cell.y};
    };
    std::vector<std::size_t> bySize(card.pieces.size());
    std::iota(bySize.begin(), bySize.end(), 0);
    // Sorts indices, not the pieces, whose order must go on matching the shape's numbers. Being
    // stable, it leaves pieces of equal area in index order, so labels fall the same way on every
    // run.
    std::stable_sort(bySize.begin(), bySize.end(), [&](std::size_t a, std::size_t b) {
        return areaOf(card.pieces[a].outline) > areaOf(card.pieces[b].outline);
    });
    std::optional<std::size_t> main;
    for (std::size_t p : bySize) {
        // The result is stored and tested in one step: a piece that cannot take the whole label is
        // left with none until the loop below tries the number on it.
        if ((card.pieces[p].label = fitter.fit(static_cast<int>(p) + 1, anchor(p), whole))) {
            main = p;
            card.labelled = true;
            break;
        }
    }
    const std::string number = std::to_string(card.layerNumber);
    for (std::size_t p : bySize) {
        // When no piece took the whole label, `main` is empty and differs from every index, so the
        // number is tried on all the pieces.
        if (p != main) {
            card.pieces[p].label = fitter.fit(static_cast<int>(p) + 1, anchor(p), number);
        }
    }
}

}  // namespace

std::vector<Card> layOutCards(const SheetModel& sheet, const Material& material,
                              const std::vector<Layer>& layers, const PageSeams& seams,
                              const CardGeology* geology) {
    // The branches below must yield one shape per layer in the layers' order, since shapes, pins
    // and layers are all read with the same index k.
    const CellMm cell = cellMm(sheet, material);
    std::vector<LayerShape> shapes;
    if (material.smoothOutlines) {
        for (std::vector<Outline>& outlines : smoothOutlines(sheet, material, layers)) {
            shapes.push_back(smoothShape(std::move(outlines), cell));
        }
    } else {
        for (const Layer& layer : layers) {
            shapes.push_back(staircaseShape(layer, cell));
        }
    }
    std::vector<CellMask> held;
    for (const LayerShape& shape : shapes) {
        held.push_back(heldCells(shape.pieces));
    }
    const std::vector<PinHole> pins = placePinHoles(held, cell);

    std::vector<Card> cards;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        const LayerShape& shape = shapes[k];
        Card card{layers[k].number, layers[k].lowerBoundMetres, layers[k].paletteEntry, {}, {}};
        // The outlines are copied, not moved, because the etch call for this layer still reads
        // them from the shape.
        for (const Outline& outline : shape.outlines) {
            card.pieces.push_back({outline, {}, {}, {}, std::nullopt});
        }
        // The top layer has nothing lying on it, so its pieces keep an empty etch.
        if (k + 1 < layers.size()) {
            std::vector<std::vector<MmLine>> etch =
                etchLines(shapes[k + 1].outlines, shape.outlines);
            for (std::size_t p = 0; p < card.pieces.size(); ++p) {
                card.pieces[p].etch = std::move(etch[p]);
            }
        }
        LabelKeepOut keepOut{{}, seams.x, seams.y};
        for (const PinHole& pin : pins) {
            if (!pin.inLayer[k]) {
                continue;
            }
            // Turns millimetres into a cell number counted from 1: with cells 2 mm wide, a pin at
            // x = 5 mm is in column 3. The number found there picks the piece that gets the hole,
            // and 0 leaves the pin out of this card.
            const int column = static_cast<int>(pin.xMm / cell.x) + 1;
            const int row = static_cast<int>(pin.yMm / cell.y) + 1;
            if (int p = shape.pieces.at(column, row)) {
                card.pieces[static_cast<std::size_t>(p - 1)].pins.push_back({pin.xMm, pin.yMm});
                keepOut.pins.push_back({pin.xMm, pin.yMm});
            }
        }
        if (geology) {
            LevelGeology level = geology->atLevel(layers[k].lowerBoundMetres);
            card.unitOfCell = std::move(level.unitOfCell);
            // On the part of the card the next one leaves showing.
            const std::vector<MmLine> lines = linesInMm(level.lines, cell);
            const std::vector<Outline> covered =
                k + 1 < layers.size() ? shapes[k + 1].outlines : std::vector<Outline>{};
            for (CardPiece& piece : card.pieces) {
                piece.geology = linesWithin(lines, differenceOf({piece.outline}, covered));
            }
        }
        // Must follow the pin loop, which fills `keepOut`; called earlier, labels could be set
        // across the holes.
        placeLabels(card, shape, layerLabel(sheet, layers[k].number, layers[k].lowerBoundMetres),
                    cell, keepOut);
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace cutfiles
