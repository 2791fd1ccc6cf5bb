#include <unistd.h>

#include <cstdlib>

#include "enlargement/EnlargedSheet.h"
#include "enlarger/EnlargerForm.h"
#include "geo/DatumSidecar.h"

namespace enlarger {

namespace {

// Beside the source sheet; but a source the user cannot write beside, such as an installed
// sample, gets its enlargement proposed in the user's own folder.
std::string proposedFolder(const std::filesystem::path& source) {
    const std::filesystem::path folder = source.parent_path();
    const char* home = std::getenv("HOME");
    if (home && access(folder.empty() ? "." : folder.c_str(), W_OK) != 0) {
        return home;
    }
    return folder.string();
}

}  // namespace

void EnlargerForm::drawPreview() {
    drawTint(state_->enlargedGrid, picture2_);
}

void EnlargerForm::writeEnlargedSheet(int windowColumn, int windowRow) {
    EnlargerState& s = *state_;
    try {
        enlargement::enlargeRecords(s.sheetRecords, s.enlargedGrid);
    } catch (const enlargement::OversizedCell& refusal) {
        services_.messageBox(refusal.what(), ui::MessageButtons::ok, false,
                             ui::MessageTitle::none());
        return;
    }

    // Named after the source sheet and the window's corner cell, so enlargements of different
    // places never propose the same name.
    commonDialog1_.CancelError = false;
    commonDialog1_.Flags = ui::CommonDialog::kSaveFlags;
    commonDialog1_.Filter = wording::translate("enlarger", kSheetFilter);
    // A sheet without the extension is one tolmar2's open dialog does not list; added by the
    // dialog, the name it asks about before replacing a file is the one written.
    commonDialog1_.DefaultExt = "mem";
    commonDialog1_.InitDir = proposedFolder(loadedPath_);
    commonDialog1_.FileName = enlargementStem_ + "_" + std::to_string(windowColumn) + "_" +
                              std::to_string(windowRow) + ".mem";
    if (!ui::runSaveDialog(services_, commonDialog1_)) {
        return;
    }
    try {
        enlargement::writeEnlargedSheetFile(commonDialog1_.FileName, s.sheetRecords);
        // A sheet made of a download is on the download's datum, not on the old sheets' one the
        // world files of the enlargement would take without its file.
        if (sourceDatum_) {
            geo::writeDatumSidecar(commonDialog1_.FileName, *sourceDatum_);
        }
    } catch (const std::exception& failure) {
        // The message names the file, and what it cannot hold or the system's reason.
        services_.messageBox(failure.what(), ui::MessageButtons::ok, false,
                             ui::MessageTitle::none());
    }
}

}  // namespace enlarger
