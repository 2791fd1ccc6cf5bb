#include "viewer/CutFilesSave.h"

#include <filesystem>

#include "cutfiles/CutFiles.h"
#include "sheet/SheetHeader.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

cutfiles::SheetModel modelCutSheet(const ViewerState& state, const ViewerParams& params) {
    cutfiles::SheetModel sheet;
    sheet.code = sheet::sheetCodeOf(state.headerRecord);
    sheet.placeName = state.placeName;
    sheet.elevation = state.elevation;
    sheet.cellMetres = params.cellSpacingMetres;
    sheet.minHeightText = state.minHeightText;
    sheet.maxHeightText = state.maxHeightText;
    return sheet;
}

void CutFilesSave::showModel(std::optional<int> interval) {
    modelInterval_ = interval;
    form_.services_.setEnabled("cutsave", interval.has_value());
}

void CutFilesSave::click() {
    if (!modelInterval_) {
        return;
    }
    ui::WindowServices& services = form_.services_;
    ui::CommonDialog folder;
    folder.InitDir = std::filesystem::path(form_.state().sheetInUsePath).parent_path().string();
    if (!services.showFolderDialog(folder)) {
        return;
    }
    cutfiles::SheetModel sheet = modelCutSheet(form_.state(), form_.params());
    cutfiles::Material material;
    material.intervalMetres = *modelInterval_;
    material.scale = cutfiles::fittingScale(sheet);
    // A board as thick as the interval at the plan's scale: the model stands at true height.
    material.boardMm = material.intervalMetres * 1000.0 / material.scale;
    services.setBusy(true);
    try {
        cutfiles::CutSummary written = cutfiles::writeCutFiles(folder.FileName, sheet, material);
        services.setBusy(false);
        form_.showMessage(
            wording::fill(wording::translate("viewer", "%1枚の型紙を%2に保存しました"),
                          {std::to_string(written.layers.size()), folder.FileName}));
    } catch (const std::exception& failure) {
        services.setBusy(false);
        form_.showMessage(wording::fill(
            wording::translate("viewer", "型紙を保存できませんでした: %1"), {failure.what()}));
    }
}

}  // namespace viewer
