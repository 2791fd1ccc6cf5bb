#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "enlarger/EnlargerState.h"
#include "enlarger/StepTints.h"
#include "geo/Datum.h"
#include "ui/Canvas.h"
#include "ui/WindowServices.h"
#include "wording/Translation.h"

namespace enlargement {
struct SourceSheet;
}

namespace enlarger {

// The enlarger's main window as logic: its state, its event handlers and its operations. It talks
// to its window only through WindowServices and draws only on the two Canvases it owns, so a
// whole session can run against a scripted window without a display.
class EnlargerForm {
  public:
    static constexpr int kOverviewWidth = 238;
    static constexpr int kOverviewHeight = 238;
    static constexpr int kPreviewWidth = 249;
    static constexpr int kPreviewHeight = 241;

    explicit EnlargerForm(ui::WindowServices& services);
    ~EnlargerForm();

    EnlargerState& state() { return *state_; }
    const EnlargerState& state() const { return *state_; }
    ui::Canvas& overview() { return picture1_; }
    ui::Canvas& preview() { return picture2_; }

    // Window events.
    void fopenClick() { FileOpen(); }
    void savefileClick() { newfilesave(); }
    void exitClick();
    void drowClick();
    void command1Click();  // nobex: arms the selection window
    void picture1MouseDown(int button, float x, float y);
    void picture1MouseMove(int button, float x, float y);
    void picture1MouseUp(int button, float x, float y);
    // A sheet named on the command line: the user chose it already, so the loader reads it without
    // the dialog or its question. A failure is shown as for the menu.
    void openNamedSheet(const std::filesystem::path& path);
    // A sheet chosen without the dialog (dropped on the window, picked from the recent sheets): as
    // the open command after its dialog, question included.
    void openChosenSheet(const std::filesystem::path& path);
    // 基盤地図情報を開く: one of the agency's DEM downloads made into a sheet in memory. The open
    // command, a drop and the command line take them too.
    void openDownloadClick();
    // The datum the download the sheet in use was made of names; nothing for a sheet file.
    std::optional<geo::Datum> datumInUse() const { return sourceDatum_; }
    // The file the sheet in use came from; empty until the first load.
    const std::filesystem::path& loadedPath() const { return loadedPath_; }

    // Operations.
    void FileOpen();
    void newfilesave();
    void enlargeWindow(float x, float y);

  private:
    static constexpr const char* kSheetFilter =
        WORDING_NOOP("enlarger", "数値地図ファイル(*.mem)|*.mem");
    static constexpr const char* kConfirmTitle = WORDING_NOOP("enlarger", "確認");

    bool sheetLoaded() const { return !loadedPath_.empty(); }
    void loadSourceSheet(bool askFirst);
    // loadSourceSheet for a download: converted, its sheet chosen, asked about as a sheet is, and
    // offered for saving once it is shown.
    void loadDownloadedSource(bool askFirst);
    // The decoded sheet replaces the one in use, from `path`; its enlargements are proposed as
    // <stem>_<x>_<y>.mem, with the datum's file beside them when a download named it.
    void putInUse(enlargement::SourceSheet& decoded, const std::filesystem::path& path,
                  const std::string& stem, std::optional<geo::Datum> datum);
    void openSheet(const std::filesystem::path& path, bool askFirst);
    void adopt(enlargement::SourceSheet& decoded, const std::filesystem::path& path);
    void drawSelectionOutline();
    void placeSelectionOutline(float x, float y);
    std::int16_t askInterval();
    void drawOverview();
    void drawPreview();
    void writeEnlargedSheet(int windowColumn, int windowRow);
    // Steps and colours of the cells by the tint ramp, then one pixel per cell on the picture.
    void drawTint(const enlargement::EnlargerGrid& cells, ui::Canvas& picture);
    void showNotLoaded();

    ui::WindowServices& services_;
    std::unique_ptr<EnlargerState> state_;
    ui::Canvas picture1_;
    ui::Canvas picture2_;
    ui::CommonDialog commonDialog1_;
    // The tints of the interval last drawn, which the preview draws at too.
    std::optional<StepTints> tints_;
    // The file the sheet in use came from; empty until the first load.
    std::filesystem::path loadedPath_;
    std::string enlargementStem_;
    std::optional<geo::Datum> sourceDatum_;
};

}  // namespace enlarger
