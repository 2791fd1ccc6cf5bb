#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "enlarger/EnlargerForm.h"

namespace enlarger {

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

// The chosen name, with ".bmp" added unless it already ends so (in any case).
std::filesystem::path withBmpExtension(const std::string& chosen) {
    std::string extension = std::filesystem::path(chosen).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp" ? chosen : chosen + ".bmp";
}

}  // namespace

void EnlargerForm::newfilesave() {
    EnlargerState& s = *state_;
    if (!sheetLoaded()) {
        showNotLoaded();
        return;
    }
    while (true) {
        commonDialog1_.CancelError = true;
        commonDialog1_.Flags = ui::CommonDialog::kSaveFlags;
        commonDialog1_.InitDir = homeFolder();
        commonDialog1_.Filter = "*.bmp";
        // Added by the dialog before it looks for the file, so it asks before "pic" replaces
        // pic.bmp.
        commonDialog1_.DefaultExt = "bmp";
        commonDialog1_.FileName = s.placeName + ".bmp";
        s.PathName = s.placeName;
        try {
            ui::runSaveDialog(services_, commonDialog1_);
        } catch (const ui::DialogCancelled&) {
            return;
        }
        const std::filesystem::path picture = withBmpExtension(commonDialog1_.FileName);
        int answer = services_.messageBox(
            wording::fill(wording::translate("enlarger", "%1を保存してよろしいか？"),
                          {s.placeName}),
            ui::MessageButtons::okCancel, true,
            ui::MessageTitle::text(wording::translate("enlarger", kConfirmTitle)));
        if (answer == ui::kOk) {
            try {
                picture1_.saveBmp(picture);
            } catch (const std::exception& failure) {
                // Said rather than swallowed: the user would otherwise look for a picture that
                // is not there. The message names the file and the system's reason.
                services_.messageBox(failure.what(), ui::MessageButtons::ok, false,
                                     ui::MessageTitle::none());
                return;
            }
            s.PathName.clear();
            return;
        }
        services_.messageBox(wording::translate("enlarger", "ファイル名を入力して下さい"),
                             ui::MessageButtons::ok, false, ui::MessageTitle::none());
    }
}

void EnlargerForm::exitClick() {
    if (services_.messageBox(wording::translate("enlarger", "終了しますか"),
                             ui::MessageButtons::yesNo, false,
                             ui::MessageTitle::empty()) == ui::kYes) {
        services_.quit();
    }
}

}  // namespace enlarger
