#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cutfiles/CellMask.h"
#include "cutfiles/ModelLayout.h"
#include "cutfiles/Outlines.h"
#include "cutfiles/Rings.h"

namespace cutfiles {

// A label engraved on a piece: its text centred on `at.x`, its baseline at `at.y`, `sizeMm`
// high.
struct CardLabel {
    std::string text;
    MmPoint at;
    double sizeMm;
};

// The sizes a label is tried at, largest first: below the last a laser's engraving no longer
// reads.
inline constexpr double kLabelSizesMm[] = {3.0, 2.0, 1.5};

// The box a label's glyphs stand in, for any sans-serif face a cutter's software may choose:
// full-width characters a square each, others as wide as the widest Latin face's, and room
// for the tallest ascent and a descender.
Box labelBox(const CardLabel& label);

// What a label keeps clear of besides the piece's edge: the pin holes (with their rims) and
// the lines along which the printed templates are cut into pages.
struct LabelKeepOut {
    std::vector<MmPoint> pins;
    std::vector<double> seamsX;  // mm from the west edge
    std::vector<double> seamsY;  // mm from the north edge
};

// Places labels on the pieces of one layer. The pieces are given cell by cell, numbered from 1
// as Components numbers them: a cell belongs to its piece only if the whole cell lies on it.
class LabelFitter {
  public:
    LabelFitter(Components pieces, CellMm cell, LabelKeepOut keepOut);

    // The place on the piece nearest to `anchor` where the text fits at the largest of the
    // sizes that allow it, a margin within the piece's cells and clear of what labels keep out
    // of; none where it fits at no size.
    std::optional<CardLabel> fit(int piece, MmPoint anchor, const std::string& text) const;

  private:
    bool allHeld(int i0, int i1, int j0, int j1) const;

    Components pieces_;
    CellMm cell_;
    LabelKeepOut keepOut_;
    std::vector<int> heldSums_;  // cells of any piece, summed from the north-west corner
    struct CellBox {
        int west, east, north, south;
    };
    std::vector<CellBox> boxes_;  // each piece's cells' extent
};

}  // namespace cutfiles
