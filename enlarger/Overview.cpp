#include <algorithm>
#include <array>

#include "enlarger/EnlargerForm.h"
#include "sheet/NumberRules.h"
#include "wording/Translation.h"

namespace enlarger {

void EnlargerForm::drowClick() {
    picture1_.setDrawMode(ui::DrawMode::copyPen);
    if (!sheetLoaded()) {
        showNotLoaded();
        return;
    }
    services_.setText("Text1", wording::fill(wording::translate("enlarger", "%1の描画作業中です"),
                                             {state_->placeName}));
    state_->intervalValue = askInterval();
    drawOverview();
}

std::int16_t EnlargerForm::askInterval() {
    while (true) {
        double typed = sheet::parseLeadingNumber(
            services_.inputBox(wording::translate("enlarger", "間隔     [m]")));
        // Outside the accepted range only the direction of the entry matters; holding it near
        // the range first lets an entry of any size be answered instead of overflowing.
        auto value = sheet::roundHalfEven<std::int16_t>(std::clamp(typed, -1000.0, 1000.0));
        if (value > 50) {
            services_.messageBox(
                wording::translate("enlarger", "５０ｍより小さな間隔にして下さい。"),
                ui::MessageButtons::ok, false, ui::MessageTitle::none());
        } else if (value < 0) {
            // A negative step would draw every cell above sea level blue.
            services_.messageBox(wording::translate("enlarger", "間隔には正の数を入力して下さい。"),
                                 ui::MessageButtons::ok, false, ui::MessageTitle::none());
        } else {
            return value == 0 ? std::int16_t{1} : value;
        }
    }
}

void EnlargerForm::drawOverview() {
    EnlargerState& s = *state_;
    picture1_.setDrawMode(ui::DrawMode::copyPen);
    s.whiteThreshold = sheet::roundHalfEven<std::int16_t>(s.intervalValue * 383.0);
    s.whiteThresholdText = sheet::signPlaceText(s.whiteThreshold);
    services_.setText("Text2", wording::fill(wording::translate("enlarger", "%1ｍ以上は白色表示"),
                                             {s.whiteThresholdText}));
    drawTint(s.sourceGrid, picture1_);
    services_.setText("Text1", s.placeName);
}

void EnlargerForm::drawTint(const enlargement::EnlargerGrid& cells, ui::Canvas& picture) {
    EnlargerState& s = *state_;
    if (!tints_ || tints_->interval() != s.intervalValue) {
        tints_.emplace(s.intervalValue);
    }
    std::array<ui::Rgb, 200> pixels;
    for (int i = 1; i <= 200; ++i) {
        const std::int32_t* metres = cells.along(i);
        std::int32_t* level = s.tintLevel.along(i);
        std::int32_t* red = s.tintRed.along(i);
        std::int32_t* green = s.tintGreen.along(i);
        std::int32_t* blue = s.tintBlue.along(i);
        for (std::size_t j = 1; j <= 200; ++j) {
            const StepTints::Tint tint = tints_->at(metres[j]);
            level[j] = tint.step;
            red[j] = ui::redOf(tint.colour);
            green[j] = ui::greenOf(tint.colour);
            blue[j] = ui::blueOf(tint.colour);
            pixels[j - 1] = tint.colour;
        }
        // Row i of the grid is row i of the picture, from its second column on.
        picture.setPixelRows(1, i, 1, pixels);
    }
}

}  // namespace enlarger
