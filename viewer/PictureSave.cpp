#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "ui/PngFile.h"
#include "viewer/Form1.h"
#include "viewer/PictureName.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

constexpr const char* kSaveFailed = WORDING_NOOP(
    "viewer", "ディスクに空きがなくセーブできなかったか、キャンセルボタンが押されました。");

// Where the save dialog starts: the user's own folder, the one place sure to exist and be
// writable.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

}  // namespace

void Form1::newfilesave() {
    ViewerState& s = *state_;
    for (;;) {
        commonDialog1_.CancelError = true;
        commonDialog1_.Flags = ui::CommonDialog::kSaveFlags;
        commonDialog1_.InitDir = homeFolder();
        commonDialog1_.Filter = "*.bmp";
        commonDialog1_.DefaultExt = "bmp";
        // The open command shares the dialog: a sheet's name left in it is no name for a picture.
        commonDialog1_.FileName.clear();
        try {
            s.PathName = s.placeName;
            ui::runSaveDialog(services_, commonDialog1_);
            s.PathName = commonDialog1_.FileName;
            const std::string picturePath = pictureFileName(s.PathName);
            int answer =
                services_.messageBox(saveQuestion(s.PathName), ui::MessageButtons::okCancel, true,
                                     ui::MessageTitle::text(wording::translate("viewer", "確認")));
            if (answer == ui::kOk) {
                // Placed first: a sheet whose place cannot be read (a broken datum file) keeps
                // an earlier picture and its world file together as they were.
                const std::optional<geo::MapPlacement> placement = mapPlacement();
                savePicture(picturePath);
                georeferencePicture(picturePath, placement);
                s.PathName.clear();
                return;
            }
        } catch (const ui::DialogCancelled&) {
            services_.messageBox(wording::translate("viewer", kSaveFailed), ui::MessageButtons::ok,
                                 false, ui::MessageTitle::none());
            return;
        } catch (const std::exception& failure) {
            // The system's reason, not the text for a cancel: the user can act on it.
            services_.messageBox(failure.what(), ui::MessageButtons::ok, false,
                                 ui::MessageTitle::none());
            return;
        }
        services_.messageBox(wording::translate("viewer", "ファイル名を入力して下さい"),
                             ui::MessageButtons::ok, false, ui::MessageTitle::none());
    }
}

void Form1::savePicture(const std::string& picturePath) {
    const std::filesystem::path folder = std::filesystem::path(picturePath).parent_path();
    std::error_code unknown;
    if (!folder.empty() && !std::filesystem::is_directory(folder, unknown)) {
        throw std::runtime_error(wording::fill(
            wording::translate("viewer", "フォルダ %1 がありません"), {folder.string()}));
    }
    map_.saveBmp(picturePath);
}

// Beside the BMP save, which keeps its own dialog and question: the name chosen is the picture's,
// as any save dialog's.
void Form1::savePngPicture() {
    ui::CommonDialog dialog;
    dialog.Flags = ui::CommonDialog::kSaveFlags;
    dialog.InitDir = homeFolder();
    dialog.Filter = "PNG (*.png)|*.png";
    dialog.DefaultExt = "png";
    dialog.FileName = std::filesystem::path(state_->sheetInUsePath).stem().string() + ".png";
    try {
        if (!ui::runSaveDialog(services_, dialog)) {
            return;
        }
        const std::filesystem::path folder = std::filesystem::path(dialog.FileName).parent_path();
        std::error_code unknown;
        if (!folder.empty() && !std::filesystem::is_directory(folder, unknown)) {
            throw std::runtime_error(wording::fill(
                wording::translate("viewer", "フォルダ %1 がありません"), {folder.string()}));
        }
        const std::optional<geo::MapPlacement> placement = mapPlacement();
        ui::savePng(map_, dialog.FileName);
        georeferencePicture(dialog.FileName, placement);
    } catch (const std::exception& failure) {
        showMessage(failure.what());
    }
}

void Form1::exitClick() {
    int answer = services_.messageBox(wording::translate("viewer", "終了しますか"),
                                      ui::MessageButtons::yesNo, false, ui::MessageTitle::empty());
    if (answer == ui::kYes) {
        services_.quit();
    }
}

}  // namespace viewer
