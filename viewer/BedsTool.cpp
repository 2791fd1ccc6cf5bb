/*
 * Asks for a bed sequence and lays it on the window's traced plane, holding both the sequence and
 * the map from before it. A click checks the input first, then removes the old sequence and lays
 * the new one.
 */
#include "viewer/BedsTool.h"

#include <stdexcept>

#include "maps/PlaneTrace.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

void BedsTool::click() {
    ui::WindowServices& services = form_.services_;
    std::string typed = services.inputBox(wording::translate(
        "viewer", "地層の厚さ(m)を面に近い順にコンマで区切って入力してください (例: 20, 35, 50)"));
    if (typed.empty()) {
        return;
    }
    std::vector<double> thicknesses;
    try {
        thicknesses = geology::parseThicknesses(typed);
    } catch (const std::invalid_argument& wrong) {
        form_.showMessage(wrong.what());
        return;
    }
    const bool upward =
        services.messageBox(
            wording::translate("viewer", "面から上へ重ねますか? (いいえ: 面から下へ)"),
            ui::MessageButtons::yesNo, true,
            ui::MessageTitle::text(wording::translate("viewer", "確認"))) == ui::kYes;
    // Runs only once the input has parsed, so a cancel or a wrong number keeps the old beds. It
    // also clears beds_, so it must precede the assignment.
    remove();
    beds_ = {std::move(thicknesses),
             upward ? geology::BedSequence::Way::upward : geology::BedSequence::Way::downward};
    lay();
}

void BedsTool::lay() {
    mapUnderBeds_ = form_.map_;
    maps::paintBeds(form_.map_, form_.tracedPlane(), beds_);
}

void BedsTool::remove() {
    // After forgetMapUnderBeds there is no copy: the map is left as drawn and only the sequence
    // goes.
    if (mapUnderBeds_) {
        ui::Canvas& map = form_.map_;
        const ui::DrawMode mode = map.drawMode();
        map = *mapUnderBeds_;
        map.setDrawMode(mode);
        mapUnderBeds_.reset();
    }
    beds_ = {};
}

}  // namespace viewer
