/*
 * Saves the model drawing on the map as cut files in a folder the user picks. The plan drawings
 * report through showModel whether a model is shown and at what interval, and click depends on
 * that. click builds the sheet, corrects its cell size from the sheet's place on the ground,
 * derives scale and board thickness, adds the traced plane and writes the files. Failures end in a
 * message.
 */
#include "viewer/CutFilesSave.h"

#include <filesystem>

#include "cutfiles/CutFiles.h"
#include "cutfiles/PlaneGeology.h"
#include "geo/GroundFrame.h"
#include "geo/MapPlacement.h"
#include "sheet/SheetHeader.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// Kept untranslated here; click translates it when it adds the note to its message.
constexpr const char* kSquareCellsNote =
    WORDING_NOOP("viewer",
                 "拡大図の範囲がファイル名（コード_X_Y."
                 "mem）からわからないので、型紙は10m四方のセルで作りました");

}  // namespace

cutfiles::SheetModel modelCutSheet(const ViewerState& state, const ViewerParams& params) {
    cutfiles::SheetModel sheet;
    sheet.code = sheet::sheetCodeOf(state.headerRecord);
    sheet.placeName = state.placeName;
    sheet.elevation = state.elevation;
    // Square cells are the starting value; click replaces them when the sheet's place is known.
    sheet.cellMetres = {static_cast<double>(params.cellSpacingMetres),
                        static_cast<double>(params.cellSpacingMetres)};
    sheet.minHeightText = state.minHeightText;
    sheet.maxHeightText = state.maxHeightText;
    return sheet;
}

void CutFilesSave::showModel(std::optional<int> interval) {
    modelInterval_ = interval;
    // The entry is enabled exactly while an interval is held, which keeps it in step with the test
    // at the start of click.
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
    std::string note;
    try {
        // Settled before the scale is chosen, because fittingScale reads the cell size from the
        // sheet. An exception here stops the save before any file is written.
        const std::optional<geo::MapPlacement> placement =
            geo::placementOf(form_.headerInUse(), form_.state().sheetInUsePath,
                             form_.params().viewsEnlargedSheets, std::nullopt, std::nullopt);
        if (placement) {
            const geo::CellSize cell =
                geo::GroundFrame(placement->extent, placement->datum).cellSize();
            sheet.cellMetres = {cell.eastWest, cell.northSouth};
        } else {
            // Without a placement the square cells stand, and the note follows the success
            // message.
            note = "\n" + wording::translate("viewer", kSquareCellsNote);
        }
    } catch (const std::exception& failure) {
        form_.showMessage(wording::fill(
            wording::translate("viewer", "型紙を保存できませんでした: %1"), {failure.what()}));
        return;
    }
    cutfiles::Material material;
    // Interval and scale are both needed for the board thickness set after them: an interval of 10
    // m at a scale of 5000 gives 10 * 1000 / 5000 = 2 mm.
    material.intervalMetres = *modelInterval_;
    material.scale = cutfiles::fittingScale(sheet);
    // A board as thick as the interval at the plan's scale: the model stands at true height.
    material.boardMm = material.intervalMetres * 1000.0 / material.scale;
    // The plane traced on the map and the beds laid on it, drawn on the cards as the map shows
    // them.
    std::optional<cutfiles::CardGeology> geology;
    // The options hold only a pointer to the geology, which is therefore declared outside the
    // condition so that it lives until writeCutFiles returns.
    cutfiles::CutOptions options;
    if (form_.state().planeInUse) {
        geology = cutfiles::planeGeology(form_.tracedPlane(), form_.beds().sequence(),
                                         cutfiles::FileLanguage::reader);
        options.geology = &*geology;
    }
    services.setBusy(true);
    try {
        const cutfiles::CutModel written =
            cutfiles::writeCutFiles(folder.FileName, sheet, material, options);
        // Cleared before the message box, so the busy pointer does not stay while the user reads;
        // the failure path does the same.
        services.setBusy(false);
        form_.showMessage(
            wording::fill(wording::translate("viewer", "%1枚の型紙を%2に保存しました"),
                          {std::to_string(written.layers.size()), folder.FileName}) +
            note);
    } catch (const std::exception& failure) {
        services.setBusy(false);
        form_.showMessage(wording::fill(
            wording::translate("viewer", "型紙を保存できませんでした: %1"), {failure.what()}));
    }
}

}  // namespace viewer
