#include <filesystem>

#include "downloads/DownloadedSheet.h"
#include "sheet/ViewerSheet.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

constexpr const char* kDownloadFilter =
    WORDING_NOOP("viewer", "基盤地図情報 数値標高モデル(*.zip *.xml)|*.zip;*.xml");

// A download makes sheets of 50 m cells, which this viewer of enlarged sheets does not read.
constexpr const char* kNoTenMetreSheet =
    WORDING_NOOP("viewer",
                 "基盤地図情報のダウンロードからは50mメッシュの数値地図ができます。tolmarかnobexで"
                 "開いてください（10mの拡大図はmemtool convert --ten-metre --at X,Yで作れます）");

}  // namespace

void Form1::openDownloadClick() {
    // A dialog of its own: the open command's keeps the settings the sheets' dialog has always had.
    ui::CommonDialog dialog;
    dialog.Flags = ui::CommonDialog::kFileMustExist;
    dialog.Filter = wording::translate("viewer", kDownloadFilter);
    if (services_.showOpenDialog(dialog)) {
        openChosenSheet(dialog.FileName);
    }
}

void Form1::loadDownload(bool askFirst) {
    const std::string path = state_->PathName;
    if (params_.viewsEnlargedSheets) {
        showMessage(wording::translate("viewer", kNoTenMetreSheet));
        return;
    }
    try {
        services_.setText("Text1",
                          wording::fill(wording::translate("viewer", "%1を変換中です"),
                                        {std::filesystem::path(path).filename().string()}));
        std::optional<downloads::DownloadedSheet> made =
            downloads::convertDownload(path, services_);
        if (!made) {
            services_.setText("Text1", idleStatus());
            return;
        }
        auto decoded =
            sheet::decodeViewerSheet(downloads::recordsOf(*made), downloads::nameOf(*made));
        const std::string place = decoded->header.placeName;
        // As for a sheet; a refused download leaves the choice of another to the user.
        if (askFirst && !userWantsToOpen(place)) {
            services_.setText("Text1", idleStatus());
            return;
        }
        // A geological map belongs to its sheet.
        if (!geoMap_.mayDrop()) {
            services_.setText("Text1", idleStatus());
            return;
        }
        startReading();
        putInUse(*decoded, path, made->datum);
        if (std::optional<std::filesystem::path> saved = downloads::offerToSave(*made, services_)) {
            state_->sheetInUsePath = saved->string();
        }
    } catch (const std::exception& failure) {
        showLoadFailure(failure);
    }
}

}  // namespace viewer
