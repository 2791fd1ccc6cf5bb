#include <filesystem>

#include "cutfiles/CutFiles.h"
#include "viewer/Form1.h"
#include "viewer/ModelCutSheet.h"
#include "wording/Translation.h"

namespace viewer {

void Form1::cutsaveClick() {
    if (!modelIntervalOnMap_) {
        return;
    }
    ui::CommonDialog folder;
    folder.InitDir = std::filesystem::path(state_->sheetInUsePath).parent_path().string();
    if (!services_.showFolderDialog(folder)) {
        return;
    }
    cutfiles::SheetModel sheet = modelCutSheet(*state_, params_);
    cutfiles::Material material;
    material.intervalMetres = *modelIntervalOnMap_;
    material.scale = cutfiles::fittingScale(sheet);
    // A board as thick as the interval at the plan's scale: the model stands at true height.
    material.boardMm = material.intervalMetres * 1000.0 / material.scale;
    services_.setBusy(true);
    try {
        cutfiles::CutSummary written = cutfiles::writeCutFiles(folder.FileName, sheet, material);
        services_.setBusy(false);
        services_.messageBox(
            wording::fill(wording::translate("viewer", "%1枚の型紙を%2に保存しました"),
                          {std::to_string(written.layers.size()), folder.FileName}),
            ui::MessageButtons::ok, false, ui::MessageTitle::none());
    } catch (const std::exception& failure) {
        services_.setBusy(false);
        services_.messageBox(
            wording::fill(wording::translate("viewer", "型紙を保存できませんでした: %1"),
                          {failure.what()}),
            ui::MessageButtons::ok, false, ui::MessageTitle::none());
    }
}

}  // namespace viewer
