#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "Canvas.h"
#include "SheetPath.h"
#include "TintSteps.h"
#include "ViewerParams.h"
#include "ViewerSheet.h"
#include "ViewerState.h"
#include "WindowServices.h"

namespace viewer {

// Whole seconds of arc as the readout writes them: 139゜30' 45" (degree mark U+309C).
std::string dmsText(std::int32_t seconds);

// The viewer's main window as logic: its state, its event handlers and its operations. It talks
// to its windows only through WindowServices and draws only on the Canvases it owns, so a whole
// session can run against a scripted window without a display.
class Form1 {
  public:
    // Outer pixel sizes of the picture areas; the map is the top-left 400 x 400 of Picture1.
    static constexpr int kMapPictureWidth = 406;
    static constexpr int kMapPictureHeight = 422;

    Form1(const ViewerParams& params, ui::WindowServices& services);

    const ViewerParams& params() const { return params_; }
    ViewerState& state() { return *state_; }
    const ViewerState& state() const { return *state_; }
    ui::Canvas& map() { return map_; }
    // The section window's picture, while that window exists.
    ui::Canvas* sectionPicture() { return sectionPicture_ ? &*sectionPicture_ : nullptr; }
    bool intervalDialogOpen() const { return intervalDialogOpen_; }

    // Window events.
    void load();
    void fopenClick() { FileOpen(); }
    void savefileClick() { newfilesave(); }
    void exitClick();
    void drowClick();
    void contourClick();
    void modelClick();
    void profileClick();
    void outcorpClick();
    void command1Click();  // 取り消し: cancel of the outcrop trace
    void command2Click();  // 北
    void command3Click();  // 東
    void command4Click();  // 西
    void command5Click();  // 南
    void picture1MouseDown(int button, float x, float y);
    void picture1MouseMove(int button, float x, float y);
    void picture1MouseUp(int button, float x, float y);

    // Interval dialog events.
    void form3DownClick() { down(); }
    void form3UpClick() { up(); }
    void form3OkClick();
    void form3Closed();

    // Section window events.
    void form2Command1Click();  // 等倍
    void form2Command3Click();  // 強調
    void form2Command2Click() { cansel1(); }
    void form2Closed();

    // Operations.
    void FileOpen();
    void kankaku();
    void up();
    void down();
    void ok();
    void drownew();
    void contoursb();
    void modelsb();
    void prof();
    void profsa();
    void profup();
    void cansel1();
    void slant();
    void flatf();
    void newfilesave();

  private:
    void loadSheet();
    // The tools' own handlers, called by the readout after it has clamped the position.
    void sectionToolDown(int button, float x, float y);
    void sectionToolMove(int button, float x, float y);
    void sectionToolUp(int button, float x, float y);
    void outcropToolDown(int button, float x, float y);
    void outcropToolMove(int button, float x, float y);
    void outcropToolUp(int button, float x, float y);
    void stepToNeighbour(Direction direction);
    void adopt(sheet::ViewerSheet& decoded);
    void enableSheetCommands();
    void drawScaleBar();
    // A plan drawing paints over the tools' figures: they are no longer there to be erased.
    void forgetFiguresOnMap();
    // Paints every cell's 2 x 2 pixels in colourOf(column, row), row by row as the picture lies in
    // memory, advancing the progress bar once a row, as every plan drawing does.
    template <typename ColourOf>
    void paintCells(ColourOf colourOf);
    void fillIntervalTable(const std::array<std::int16_t, 10>& values);
    void showInterval();
    std::string idleStatus() const;
    ui::Canvas& ensureSectionWindow();
    void clearPlaneHeights();

    const ViewerParams& params_;
    ui::WindowServices& services_;
    std::unique_ptr<ViewerState> state_;
    ui::Canvas map_;
    std::optional<ui::Canvas> sectionPicture_;
    std::optional<sheet::TintSteps> tintSteps_;  // of the last tint map's interval
    bool intervalDialogOpen_ = false;
    bool sheetLoaded_ = false;
    ui::CommonDialog commonDialog1_;
};

template <typename ColourOf>
void Form1::paintCells(ColourOf colourOf) {
    // A cell's colour comes from grids held column by column, the picture is written row by row:
    // eight rows are gathered at a time, so each column is read in runs rather than a cell a
    // time. The rows are still written and reported one after another, north to south.
    constexpr int kBand = 8;
    static_assert(200 % kBand == 0);
    std::array<std::array<ui::Rgb, 400>, kBand> rows;
    for (int top = 1; top <= 200; top += kBand) {
        for (int i = 1; i <= 200; ++i) {
            for (int k = 0; k < kBand; ++k) {
                std::array<ui::Rgb, 400>& pixels = rows[static_cast<std::size_t>(k)];
                pixels[static_cast<std::size_t>(2 * i - 2)] =
                    pixels[static_cast<std::size_t>(2 * i - 1)] = colourOf(i, top + k);
            }
        }
        for (int k = 0; k < kBand; ++k) {
            const int j = top + k;
            map_.setPixelRows(0, 2 * j - 2, 2, rows[static_cast<std::size_t>(k)]);
            services_.setProgressValue(j);
        }
    }
}

}  // namespace viewer
