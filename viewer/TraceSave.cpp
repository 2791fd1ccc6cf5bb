#include <cstdlib>
#include <exception>

#include "geo/MapPlacement.h"
#include "sheet/AtomicFile.h"
#include "viewer/Form1.h"
#include "viewer/OutcropExport.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

constexpr const char* kNoPlace = WORDING_NOOP(
    "viewer",
    "拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、露頭線の位置を書けません");

}  // namespace

void Form1::savetrace() {
    ViewerState& s = *state_;
    ui::CommonDialog dialog;
    try {
        std::optional<geo::MapPlacement> placement =
            geo::placementOf(headerInUse(), s.sheetInUsePath, params_.viewsEnlargedSheets,
                             std::nullopt, std::nullopt);
        if (!placement) {
            services_.messageBox(wording::translate("viewer", kNoPlace), ui::MessageButtons::ok,
                                 false, ui::MessageTitle::none());
            return;
        }
        dialog.CancelError = false;
        dialog.Flags = ui::CommonDialog::kSaveFlags;
        const char* home = std::getenv("HOME");
        dialog.InitDir = home ? home : "";
        dialog.Filter = "GeoJSON (*.geojson)|*.geojson";
        dialog.DefaultExt = "geojson";
        dialog.FileName =
            std::filesystem::path(s.sheetInUsePath).stem().string() + "_露頭線.geojson";
        if (!ui::runSaveDialog(services_, dialog)) {
            return;
        }
        sheet::writeFileAtomically(dialog.FileName, traceGeoJson(s, *placement),
                                   sheet::Durability::unflushed);
    } catch (const std::exception& failure) {
        services_.messageBox(failure.what(), ui::MessageButtons::ok, false,
                             ui::MessageTitle::none());
    }
}

}  // namespace viewer
