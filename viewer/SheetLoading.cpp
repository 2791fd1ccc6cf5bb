#include <exception>

#include "downloads/DownloadedSheet.h"
#include "maps/MapPainting.h"
#include "sheet/SheetRecords.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

void Form1::FileOpen() {
    commonDialog1_.CancelError = true;
    commonDialog1_.Flags = ui::CommonDialog::kFileMustExist;
    commonDialog1_.Filter = wording::translate("viewer", "数値地図ファイル(*.mem)|*.mem");
    commonDialog1_.DefaultExt.clear();  // the picture save proposes ".bmp" in the same dialog
    try {
        ui::runOpenDialog(services_, commonDialog1_);
    } catch (const std::exception&) {
        return;  // a cancelled dialog changes nothing and says nothing
    }
    state_->PathName = commonDialog1_.FileName;
    loadSheet(true);
}

void Form1::openNamedSheet(const std::string& path) {
    state_->PathName = path;
    loadSheet(false);
}

void Form1::openChosenSheet(const std::string& path) {
    state_->PathName = path;
    loadSheet(true);
}

std::string Form1::idleStatus() const {
    return sheetLoaded_ ? state_->placeName : "Location";
}

void Form1::loadSheet(bool askFirst) {
    const std::string path = state_->PathName;
    if (downloads::isDownload(path)) {
        loadDownload(askFirst);
        return;
    }
    try {
        const std::string place = sheet::placeNameOf(sheet::readHeaderRecord(path));
        services_.setText(
            "Text1", wording::fill(wording::translate("viewer", params_.loadingText), {place}));
        if (askFirst && !userWantsToOpen(place)) {
            // The refused sheet is not being read after all; the status goes back to the sheet
            // in use before the user picks another file.
            services_.setText("Text1", idleStatus());
            FileOpen();
            return;
        }
        // A geological map belongs to its sheet.
        if (!geoMap_.mayDrop()) {
            services_.setText("Text1", idleStatus());
            return;
        }
        startReading();
        // Decoded in full before anything of the sheet in use is replaced: a file that fails
        // half-way leaves the viewer exactly as it was.
        auto decoded = sheet::readViewerSheet(path);
        putInUse(*decoded, path, std::nullopt);
    } catch (const std::exception& failure) {
        showLoadFailure(failure);
    }
}

bool Form1::userWantsToOpen(const std::string& place) {
    return services_.messageBox(
               wording::fill(wording::translate("viewer", params_.openQuestionText), {place}),
               ui::MessageButtons::okCancel, true,
               ui::MessageTitle::text(wording::translate("viewer", "確認"))) == ui::kOk;
}

void Form1::startReading() {
    services_.setBusy(true);
    if (params_.loaderShowsProgress) {
        services_.setProgressRange(0, 200);
        services_.setVisible("ProgressBar1", true);
    }
}

void Form1::putInUse(sheet::ViewerSheet& decoded, const std::string& path,
                     std::optional<geo::Datum> datum) {
    adopt(decoded);
    putAwayOldSheet();
    state_->sheetInUsePath = path;
    sheetDatum_ = datum;
    services_.setText("Text1", wording::fill(wording::translate("viewer", "%1を読み込みました"),
                                             {state_->placeName}));
    services_.setText(
        "Text3", wording::fill(wording::translate("viewer", "最大%1m"), {state_->maxHeightText}));
    services_.setText(
        "Text4", wording::fill(wording::translate("viewer", "最小%1m"), {state_->minHeightText}));
    state_->intervalValue = 2;
    drownew();
    enableSheetCommands();
}

void Form1::showLoadFailure(const std::exception& failure) {
    services_.setBusy(false);
    if (params_.loaderShowsProgress) {
        services_.setVisible("ProgressBar1", false);
    }
    services_.setText("Text1", idleStatus());
    services_.messageBox(failure.what(), ui::MessageButtons::ok, false, ui::MessageTitle::none());
}

void Form1::adopt(sheet::ViewerSheet& decoded) {
    ViewerState& s = *state_;
    // A trace belongs to the ground it was made on.
    services_.setEnabled("savetrace", false);
    services_.setEnabled("beds", false);
    beds_.forget();
    geoMap_.forgetSheet();
    s.headerRecord = std::move(decoded.headerRecord);
    s.shortRecords = std::move(decoded.shortRecords);
    s.elevation = decoded.elevation;
    s.placeName = decoded.header.placeName;
    s.cellSpacingLon = decoded.header.cellSpacingLon;
    s.cellSpacingLat = decoded.header.cellSpacingLat;
    s.westLongitude = decoded.header.westLongitude;
    s.southLatitude = decoded.header.southLatitude;
    s.eastLongitude = decoded.header.eastLongitude;
    s.northLatitude = decoded.header.northLatitude;
    s.maxHeightText = decoded.maxHeightText;
    s.minHeightText = decoded.minHeightText;
    s.sheetInWholeMetres = decoded.inWholeMetres;
    sheetLoaded_ = true;
}

void Form1::putAwayOldSheet() {
    ViewerState& s = *state_;
    // The tint map paints the 400 × 400 pixels of the map and leaves the rest; the marks the tools
    // made beyond them (a trace's last column and row of boxes, at x and y 400, a cross or a
    // circle by the edge) were made on the old sheet, so the new one starts on a fresh picture.
    map_ = maps::blankMapPicture();
    // The section window showed the old ground, which its saves would write under the new
    // sheet's name.
    services_.closeWindow("Form2");
    sectionPicture_.reset();
    // The plane was traced on the old ground: its heights, boxes and cancel go with it.
    clearPlaneHeights();
    s.planeInUse = false;
    s.planeTraced = false;
    services_.setVisible("Command1", false);
    services_.setVisible("Text10", false);
    services_.setVisible("Text11", false);
    services_.setText("Text10", "strike");
    services_.setText("Text11", "dip");
    // A tool half-way through a plane or three points starts again on the new sheet.
    threePoint_.forgetClicks();
    if (s.mouseTool == kOutcropTool && s.outcropStage >= 1 && s.outcropStage <= 5) {
        outcorpClick();
    } else if (s.mouseTool == kThreePointTool) {
        threePoint_.start();
    }
}

}  // namespace viewer
