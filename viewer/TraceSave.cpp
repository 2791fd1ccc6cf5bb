#include "viewer/TraceSave.h"

#include <cstdlib>
#include <exception>

#include "geo/MapPlacement.h"
#include "geo/TraceGeoJson.h"
#include "geo/TraceVectors.h"
#include "geology/AttitudeNotation.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

constexpr const char* kNoPlace = WORDING_NOOP(
    "viewer",
    "拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、露頭線の位置を書けません");

}  // namespace

geo::PlaneAttributes TraceSave::attributes() const {
    const ViewerState& s = form_.state();
    return geo::attributesOf(form_.plane_, geology::strikeText(s.strikeAzimuth).text,
                             geology::dipText(s.dipAngle, s.dipAzimuth),
                             geology::azimuthDegrees(s.strikeAzimuth), s.refX, s.refY);
}

void TraceSave::click() {
    const ViewerState& s = form_.state();
    ui::CommonDialog dialog;
    try {
        std::optional<geo::MapPlacement> placement =
            geo::placementOf(form_.headerInUse(), s.sheetInUsePath,
                             form_.params().viewsEnlargedSheets, std::nullopt, std::nullopt);
        if (!placement) {
            form_.showMessage(wording::translate("viewer", kNoPlace));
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
        if (!ui::runSaveDialog(form_.services_, dialog)) {
            return;
        }
        geo::writeTraceGeoJson(dialog.FileName,
                               geo::traceLayersOf(form_.tracedPlane(), form_.beds().sequence(),
                                                  attributes(), *placement),
                               *placement);
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

}  // namespace viewer
