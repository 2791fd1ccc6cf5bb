#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "geology/ThreePointPlane.h"
#include "sheet/TintSteps.h"
#include "sheet/ViewerSheet.h"
#include "ui/Canvas.h"
#include "ui/WindowServices.h"
#include "viewer/SheetPath.h"
#include "viewer/ViewerParams.h"
#include "viewer/ViewerState.h"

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
    // The header of the sheet in use, as the loader decoded it.
    sheet::SheetHeader headerInUse() const;

    // Window events.
    void load();
    void fopenClick() { FileOpen(); }
    void savefileClick() { newfilesave(); }
    void savetraceClick() { savetrace(); }
    void exitClick();
    // Writes the cut files of the model drawing on the map into a folder the user chooses.
    void cutsaveClick();
    void drowClick();
    void contourClick();
    void modelClick();
    void profileClick();
    void outcorpClick();
    // 地層: a sequence of beds laid on the traced plane, their thicknesses asked in a dialog.
    void bedsClick();
    // 三点法: the plane through three clicked points of a contact, traced as the outcrop tool's.
    void threePointClick();
    void command1Click();  // 取り消し: cancel of the bed sequence, else of the outcrop trace
    void command2Click();  // 北
    void command3Click();  // 東
    void command4Click();  // 西
    void command5Click();  // 南
    void picture1MouseDown(int button, float x, float y);
    void picture1MouseMove(int button, float x, float y);
    void picture1MouseUp(int button, float x, float y);
    // A sheet named on the command line: the user chose it already, so the loader reads it without
    // the dialog or its question. A failure is shown as for the menu.
    void openNamedSheet(const std::string& path);
    // A sheet chosen without the dialog (dropped on the window, picked from the recent sheets): as
    // the open command after its dialog, question included.
    void openChosenSheet(const std::string& path);

    // Interval dialog events.
    void form3DownClick() { down(); }
    void form3UpClick() { up(); }
    void form3OkClick();
    void form3Closed();

    // Section window events.
    void form2Command1Click();  // 等倍
    void form2Command3Click();  // 強調
    void form2Command2Click() { cansel1(); }
    void form2Command4Click() { saveSectionPicture(); }  // 画像保存
    void form2Command5Click() { saveSectionFigure(); }   // SVG保存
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
    // Saves the traced plane's outcrop lines and the ground above it as GeoJSON.
    void savetrace();
    // The section window's picture as BMP or PNG, and the section as an SVG figure for a report.
    void saveSectionPicture();
    void saveSectionFigure();

  private:
    void loadSheet(bool askFirst);
    // Writes the map as a picture; a failure says why, a missing folder by its name.
    void savePicture(const std::string& picturePath);
    // The tools' own handlers, called by the readout after it has clamped the position.
    void sectionToolDown(int button, float x, float y);
    void sectionToolMove(int button, float x, float y);
    void sectionToolUp(int button, float x, float y);
    void outcropToolDown(int button, float x, float y);
    void outcropToolMove(int button, float x, float y);
    void outcropToolUp(int button, float x, float y);
    void threePointToolUp(int button, float x, float y);
    // Removes the crosses of the three-point clicks so far, which another tool would leave.
    void dropThreePointClicks();
    void traceThreePointPlane(const geology::PlaneAttitude& plane);
    // The trace of the plane the outcrop tool holds, through its reference point at refHeight.
    void traceFromReference(double refHeight);
    void layBeds();
    // Puts the map back as it was before the sequence was laid, and forgets the sequence.
    void removeBeds();
    void stepToNeighbour(Direction direction);
    void adopt(sheet::ViewerSheet& decoded);
    void enableSheetCommands();
    void showModelOnMap(std::optional<int> interval);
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
    // The world file and coordinate system beside a saved map picture, or a note why not.
    void georeferencePicture(const std::string& picture);

    const ViewerParams& params_;
    ui::WindowServices& services_;
    std::unique_ptr<ViewerState> state_;
    ui::Canvas map_;
    std::optional<ui::Canvas> sectionPicture_;
    // The map as it was before the bed sequence was painted on it, while the sequence shows.
    std::optional<ui::Canvas> mapUnderBeds_;
    std::optional<sheet::TintSteps> tintSteps_;  // of the last tint map's interval
    bool intervalDialogOpen_ = false;
    bool sheetLoaded_ = false;
    // The interval of the model drawing the map shows; none while it shows another drawing.
    std::optional<int> modelIntervalOnMap_;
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
