#include <algorithm>

#include "EnlargerForm.h"
#include "NumberRules.h"

namespace enlarger {

namespace {

constexpr int kWindowCells = 40;
constexpr float kLastWindowCorner = 159;  // the window's far edge then lies on source cell 199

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
    for (int i = 1; i <= 200; ++i) {
        s.baseRow = static_cast<std::int16_t>(std::min(i / 5, kWindowCells - 1));
        s.rowFraction = static_cast<float>(i / 5.0 - s.baseRow);
        const int r = s.baseRow;
        const double fr = s.rowFraction;
        for (int j = 1; j <= 200; ++j) {
            s.baseColumn = static_cast<std::int16_t>(std::min(j / 5, kWindowCells - 1));
            s.columnFraction = static_cast<float>(j / 5.0 - s.baseColumn);
            const int c = s.baseColumn;
            const double fc = s.columnFraction;
            double value = (1 - fc) * (1 - fr) * block.at(r, c) +
                           fc * (1 - fr) * block.at(r, c + 1) + (1 - fc) * fr * block.at(r + 1, c) +
                           fc * fr * block.at(r + 1, c + 1);
            s.enlargedGrid.set(i, j, sheet::roundHalfEven<std::int32_t>(value));
        }
    }

    services_.setText("Text5", std::to_string(s.enlargedGrid.at(1, 1)));
    drawPreview();
    writeEnlargedSheet(sheet::roundHalfEven<int>(x), sheet::roundHalfEven<int>(y));
}

}  // namespace enlarger
