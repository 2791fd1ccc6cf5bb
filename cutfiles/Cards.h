#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cutfiles/CardGeology.h"
#include "cutfiles/LabelFit.h"
#include "cutfiles/ModelLayout.h"
#include "cutfiles/Outlines.h"

namespace cutfiles {

// One piece of a card as the files draw it, in millimetres on the sheet's plan.
struct CardPiece {
    Outline outline;              // where its edge runs; the cut is a kerf's half outside it
    std::vector<MmLine> etch;     // where the next layer's card goes, where it is not cut
    std::vector<MmLine> geology;  // where the geology's lines cross the card's top
    std::vector<MmPoint> pins;    // the pin holes' centres
    std::optional<CardLabel> label;
};

// A layer's card: its pieces, from the same cells the drawing gives the layer.
struct Card {
    int layerNumber;
    int lowerBoundMetres;
    int paletteEntry;
    std::vector<CardPiece> pieces;
    // The geology's unit at each cell on the card's top, as LevelGeology has it; empty without
    // geology.
    std::vector<std::int16_t> unitOfCell;
    bool labelled = false;  // the layer's whole label found room on a piece
};

// A piece as a board or a layer file places it: moved by `shift` millimetres from where it
// lies on the sheet's plan.
struct PlacedPiece {
    const CardPiece* piece;
    MmPoint shift;
};

// Where the printed templates' pages meet, which labels keep clear of.
struct PageSeams {
    std::vector<double> x;
    std::vector<double> y;
};

// The cards of the layers, from the bottom up: their outlines (along the cells' edges, or the
// ground's contour), the etch of the next card, the pin holes, the labels and, with geology,
// its units and lines.
std::vector<Card> layOutCards(const SheetModel& sheet, const Material& material,
                              const std::vector<Layer>& layers, const PageSeams& seams,
                              const CardGeology* geology);

}  // namespace cutfiles
