#include <exception>

#include "downloads/DownloadedSheet.h"
#include "enlargement/SourceSheet.h"
#include "enlarger/EnlargerForm.h"
#include "sheet/SheetHeader.h"
#include "sheet/SheetRecords.h"

namespace enlarger {

void EnlargerForm::FileOpen() {
    commonDialog1_.CancelError = true;
    commonDialog1_.Flags = ui::CommonDialog::kFileMustExist;
    commonDialog1_.Filter = wording::translate("enlarger", kSheetFilter);
    commonDialog1_.DefaultExt.clear();  // the saves leave theirs in the shared dialog
    try {
        ui::runOpenDialog(services_, commonDialog1_);
    } catch (const ui::DialogCancelled&) {
        return;  // a cancelled dialog changes nothing and says nothing
    }
    openSheet(commonDialog1_.FileName, true);
}

void EnlargerForm::openNamedSheet(const std::filesystem::path& path) {
    openSheet(path, false);
}

void EnlargerForm::openChosenSheet(const std::filesystem::path& path) {
    openSheet(path, true);
}

void EnlargerForm::openSheet(const std::filesystem::path& path, bool askFirst) {
    try {
        state_->PathName = path.string();
        loadSourceSheet(askFirst);
        state_->PathName.clear();
    } catch (const std::exception& failure) {
        // The sheet in use stays in use; the user learns which file could not be read and why.
        services_.messageBox(failure.what(), ui::MessageButtons::ok, false,
                             ui::MessageTitle::none());
    }
}

void EnlargerForm::loadSourceSheet(bool askFirst) {
    const std::filesystem::path path = state_->PathName;
    if (downloads::isDownload(path)) {
        loadDownloadedSource(askFirst);
        return;
    }
    const std::string place = sheet::placeNameOf(sheet::readHeaderRecord(path));
    if (askFirst &&
        services_.messageBox(
            wording::fill(wording::translate("enlarger", "%1を開いてよろしいか？"), {place}),
            ui::MessageButtons::okCancel, true,
            ui::MessageTitle::text(wording::translate("enlarger", kConfirmTitle))) != ui::kOk) {
        FileOpen();
        return;
    }
    // Decoded in full before anything of the sheet in use is replaced: a file that fails half-way
    // cannot leave rows of one sheet under the header of another.
    auto decoded = enlargement::readSourceSheet(path);
    putInUse(*decoded, path, path.stem().string(), std::nullopt);
}

void EnlargerForm::openDownloadClick() {
    // A dialog of its own: the open command's keeps the settings the sheets' dialog has always had.
    ui::CommonDialog dialog;
    dialog.Flags = ui::CommonDialog::kFileMustExist;
    dialog.Filter =
        wording::translate("enlarger", "基盤地図情報 数値標高モデル(*.zip *.xml)|*.zip;*.xml");
    if (services_.showOpenDialog(dialog)) {
        openChosenSheet(dialog.FileName);
    }
}

void EnlargerForm::loadDownloadedSource(bool askFirst) {
    const std::filesystem::path path = state_->PathName;
    std::optional<downloads::DownloadedSheet> made = downloads::convertDownload(path, services_);
    if (!made) {
        return;
    }
    auto decoded =
        enlargement::decodeSourceSheet(downloads::recordsOf(*made), downloads::nameOf(*made));
    // As for a sheet; a refused download leaves the choice of another to the user.
    if (askFirst &&
        services_.messageBox(
            wording::fill(wording::translate("enlarger", "%1を開いてよろしいか？"),
                          {decoded->placeName}),
            ui::MessageButtons::okCancel, true,
            ui::MessageTitle::text(wording::translate("enlarger", kConfirmTitle))) != ui::kOk) {
        return;
    }
    // Its enlargements are named after the sheet's code, as those of the sheet's file would be.
    putInUse(*decoded, path, made->code, made->datum);
    if (std::optional<std::filesystem::path> saved = downloads::offerToSave(*made, services_)) {
        loadedPath_ = *saved;
    }
}

void EnlargerForm::putInUse(enlargement::SourceSheet& decoded, const std::filesystem::path& path,
                            const std::string& stem, std::optional<geo::Datum> datum) {
    adopt(decoded, path);
    enlargementStem_ = stem;
    sourceDatum_ = datum;
    services_.setText("Text1", wording::fill(wording::translate("enlarger", "%1を読み込みました"),
                                             {state_->placeName}));
    services_.setText(
        "Text3", wording::fill(wording::translate("enlarger", "最大%1m"), {decoded.maxHeightText}));
    services_.setText(
        "Text4", wording::fill(wording::translate("enlarger", "最小%1m"), {decoded.minHeightText}));
    state_->intervalValue = 3;
    drawOverview();
}

void EnlargerForm::adopt(enlargement::SourceSheet& decoded, const std::filesystem::path& path) {
    state_->sheetRecords = std::move(decoded.records);
    state_->sourceGrid = decoded.grid;
    state_->placeName = decoded.placeName;
    loadedPath_ = path;
}

}  // namespace enlarger
