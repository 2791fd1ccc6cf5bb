/*
 * Saves the traced plane's outcrop lines, with the beds and the attitude, as GeoJSON placed on the
 * ground. click first makes sure the sheet can be placed, then asks for a file name, gathers the
 * layers and writes them. The attitude is given twice: as measured on the real ground, and as the
 * window shows it on square cells. The plane and its texts are read from the form, so a trace must
 * have been made before.
 */
#include "viewer/TraceSave.h"

#include <cstdlib>
#include <exception>

#include "geo/GroundAttitude.h"
#include "geo/MapPlacement.h"
#include "geo/TraceGeoJson.h"
#include "geo/TraceVectors.h"
#include "geology/AttitudeNotation.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// Only marked for translation here; click translates it when the message is shown.
constexpr const char* kNoPlace = WORDING_NOOP(
    "viewer",
    "拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、露頭線の位置を書けません");

}  // namespace

geo::PlaneAttributes TraceSave::attributes() const {
    const ViewerState& s = form_.state();
    return geo::attributesOf(form_.plane_, form_.planeTexts_.strike, form_.planeTexts_.dip,
                             geology::azimuthDegrees(s.strikeAzimuth), s.refX, s.refY);
}

geo::Properties TraceSave::properties(const geo::MapPlacement& placement) const {
    const ViewerState& s = form_.state();
    // The same plane gets another strike and dip here when the placed cells are not the squares
    // that the window assumes.
    const geo::GroundAttitude ground = geo::groundAttitudeOf(
        form_.plane_, geology::GridFrame::squareCells(form_.params().cellSpacingMetres),
        geo::GroundFrame(placement.extent, placement.datum));
    const geology::AttitudeTexts texts = geology::groundTexts(ground.dipDirection, ground.dip);
    return {{"strike", texts.strike},
            {"dip", texts.dip},
            {"strike_rhr", geology::rightHandStrike(ground.dipDirection)},
            {"dip_direction", ground.dipDirection},
            {"dip_angle", ground.dip},
            {"window_strike", form_.planeTexts_.strike},
            {"window_dip", form_.planeTexts_.dip},
            {"reference_x", std::int64_t{s.refX}},
            {"reference_y", std::int64_t{s.refY}},
            {"reference_height", s.refHeight}};
}

void TraceSave::click() {
    const ViewerState& s = form_.state();
    // A dialog of its own, so these settings do not carry over into the form's shared one.
    ui::CommonDialog dialog;
    try {
        std::optional<geo::MapPlacement> placement = form_.mapPlacement();
        if (!placement) {
            form_.showMessage(wording::translate("viewer", kNoPlace));
            return;
        }
        // Cancelling comes back as false from runSaveDialog and ends quietly, instead of reaching
        // the handler below as an exception.
        dialog.CancelError = false;
        dialog.Flags = ui::CommonDialog::kSaveFlags;
        const char* home = std::getenv("HOME");
        dialog.InitDir = home ? home : "";
        dialog.Filter = "GeoJSON (*.geojson)|*.geojson";
        dialog.DefaultExt = "geojson";
        // A sheet 533945_3_4.mem proposes 533945_3_4_露頭線.geojson.
        dialog.FileName =
            std::filesystem::path(s.sheetInUsePath).stem().string() + "_露頭線.geojson";
        if (!ui::runSaveDialog(form_.services_, dialog)) {
            return;
        }
        // Referred to the centre of the cell whose ground the trace took.
        const geo::SheetPoint reference{sheet::roundHalfEven<int>(s.refX / 2.0) - 0.5,
                                        sheet::roundHalfEven<int>(s.refY / 2.0) - 0.5};
        geo::writeTraceGeoJson(dialog.FileName,
                               geo::traceLayersOf(form_.tracedPlane(), form_.beds().sequence(),
                                                  properties(*placement), reference),
                               *placement);
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

}  // namespace viewer
