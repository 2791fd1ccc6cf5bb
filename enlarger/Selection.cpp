#include <algorithm>
#include <array>

#include "enlarger/EnlargerForm.h"
#include "enlarger/FifthsBlend.h"
#include "sheet/NumberRules.h"

namespace enlarger {

namespace {

constexpr int kWindowCells = 40;
constexpr float kLastWindowCorner = 159;  // the window's far edge then lies on source cell 199

// Where enlarged row or column k (1 to 200) falls in the block: the block cell it lies in and
// its position there, 0 to 1 in fifths, as a whole number of fifths and as the window's state
// holds it. Rows and columns share it; worked out once rather than with a division per cell.
struct BlockPosition {
    std::int16_t base;
    int fifths;
    float fraction;
};

const std::array<BlockPosition, 201>& blockPositions() {
    static const auto positions = [] {
        std::array<BlockPosition, 201> table{};
        for (int k = 1; k <= 200; ++k) {
            // Only k = 200 lies at 40, past the last block cell: it is the far edge of cell 39.
            auto base = static_cast<std::int16_t>(std::min(k / 5, kWindowCells - 1));
            table[static_cast<std::size_t>(k)] = {base, k - 5 * base,
                                                  static_cast<float>(k / 5.0 - base)};
        }
        return table;
    }();
    return positions;
}

}  // namespace

void EnlargerForm::command1Click() {
    state_->selectionArmed = 1;
    picture1_.setDrawMode(ui::DrawMode::invert);
}

void EnlargerForm::drawSelectionOutline() {
    const EnlargerState& s = *state_;
    picture1_.drawBox(s.boxLeft, s.boxTop, s.boxLeft + kWindowCells - 1,
                      s.boxTop + kWindowCells - 1);
}

void EnlargerForm::placeSelectionOutline(float x, float y) {
    // The outline is drawn from the rounded corner it is later erased from; drawn from the raw
    // position, a corner at a half pixel would round its far side one pixel further out and leave
    // a line behind when the outline moves on.
    state_->boxLeft = sheet::roundHalfEven<std::int16_t>(x);
    state_->boxTop = sheet::roundHalfEven<std::int16_t>(y);
    drawSelectionOutline();
}

void EnlargerForm::picture1MouseDown(int, float x, float y) {
    if (state_->selectionArmed != 1) {
        return;
    }
    placeSelectionOutline(x, y);
}

void EnlargerForm::picture1MouseMove(int button, float x, float y) {
    if (state_->selectionArmed != 1 || button != 1) {
        return;
    }
    drawSelectionOutline();  // in invert mode this removes the outline drawn before
    placeSelectionOutline(x, y);
}

void EnlargerForm::picture1MouseUp(int, float x, float y) {
    if (state_->selectionArmed != 1) {
        return;
    }
    if (!sheetLoaded()) {
        showNotLoaded();
        return;
    }
    enlargeWindow(x, y);
}

void EnlargerForm::enlargeWindow(float x, float y) {
    EnlargerState& s = *state_;
    x = std::min(x, kLastWindowCorner);
    y = std::min(y, kLastWindowCorner);
    x = std::max(x, 0.0f);
    y = std::max(y, 0.0f);

    // Gathered first, so the pass below reads only the block; offset 41 is copied but never read.
    for (int a = 0; a <= kWindowCells + 1; ++a) {
        for (int b = 0; b <= kWindowCells + 1; ++b) {
            std::int32_t cell =
                s.sourceGrid.at(sheet::roundHalfEven<int>(y + a), sheet::roundHalfEven<int>(x + b));
            // Missing data enters as -2 m, just below sea level: it barely pulls on its
            // neighbours, and an enlarged cell rounds below 0 (missing) only where it dominates.
            s.windowBlock.set(a, b, cell < 0 ? -2 : cell);
        }
    }

    const WindowBlock& block = s.windowBlock;
    const auto& positions = blockPositions();
    for (int i = 1; i <= 200; ++i) {
        const BlockPosition& row = positions[static_cast<std::size_t>(i)];
        const int r = row.base;
        for (int j = 1; j <= 200; ++j) {
            const BlockPosition& column = positions[static_cast<std::size_t>(j)];
            const int c = column.base;
            s.enlargedGrid.set(i, j,
                               blendAtFifths(block.at(r, c), block.at(r, c + 1), block.at(r + 1, c),
                                             block.at(r + 1, c + 1), row.fifths, column.fifths));
        }
    }
    // The window's state keeps where the last enlarged cell lay.
    const BlockPosition& last = positions[200];
    s.baseRow = s.baseColumn = last.base;
    s.rowFraction = s.columnFraction = last.fraction;

    services_.setText("Text5", std::to_string(s.enlargedGrid.at(1, 1)));
    drawPreview();
    writeEnlargedSheet(sheet::roundHalfEven<int>(x), sheet::roundHalfEven<int>(y));
}

}  // namespace enlarger
