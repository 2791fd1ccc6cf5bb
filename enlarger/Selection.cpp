#include <string>

#include "enlargement/Enlargement.h"
#include "enlarger/EnlargerForm.h"
#include "sheet/NumberRules.h"

namespace enlarger {

namespace {

constexpr int kWindowCells = 40;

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
    const enlargement::EnlargementPlace made =
        enlargement::enlargeInto(s.sourceGrid, x, y, s.windowBlock, s.enlargedGrid);
    s.baseRow = s.baseColumn = made.lastBase;
    s.rowFraction = s.columnFraction = made.lastFraction;

    services_.setText("Text5", std::to_string(s.enlargedGrid.at(1, 1)));
    drawPreview();
    writeEnlargedSheet(made.corner.column, made.corner.row);
}

}  // namespace enlarger
