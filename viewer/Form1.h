#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "geo/MapPlacement.h"
#include "geology/AttitudeNotation.h"
#include "geology/Plane.h"
#include "geology/TracedPlane.h"
#include "maps/TintMap.h"
#include "sheet/ViewerSheet.h"
#include "ui/Canvas.h"
#include "ui/WindowServices.h"
#include "viewer/BedsTool.h"
#include "viewer/BlockWindow.h"
#include "viewer/CutFilesSave.h"
#include "viewer/GeoMapTool.h"
#include "viewer/HandoutsSave.h"
#include "viewer/SectionFigureSave.h"
#include "viewer/SheetPath.h"
#include "viewer/ThreePointTool.h"
#include "viewer/TraceSave.h"
#include "viewer/ViewerParams.h"
#include "viewer/ViewerState.h"

namespace viewer {

// Whole seconds of arc as the readout writes them: 139゜30' 45" (degree mark U+309C).
std::string dmsText(std::int32_t seconds);

// The viewer's main window as logic: its state, its event handlers and its operations. It talks
// to its windows only through WindowServices and draws only on the Canvases it owns, so a whole
// session can run against a scripted window without a display.
//
// The features added around the window's own (the bed sequence, the three-point plane, and the
// saves of cut files, traces and section figures) are objects of their own, which the window
// owns and forwards its commands and the map's mouse to.
class Form1 {
  public:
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
    const BedsTool& beds() const { return beds_; }
    // The bed of the sequence laid on the traced plane that the ground of the cell lies in.
    std::optional<int> bedOfCell(int column, int row) const {
        return tracedPlane().bedOf(beds_.sequence(), column, row);
    }
    const ThreePointTool& threePoint() const { return threePoint_; }
    GeoMapTool& geoMap() { return geoMap_; }
    const GeoMapTool& geoMap() const { return geoMap_; }
    // Where the map of the sheet in use lies on the ground, for the files saved of it; nothing
    // for an enlarged sheet whose window is not known.
    std::optional<geo::MapPlacement> mapPlacement() const;
    // The datum the download the sheet in use was made of names; nothing for a sheet file.
    std::optional<geo::Datum> datumInUse() const { return sheetDatum_; }
    // The plane of the last trace, as the trace computed it.
    const geology::Plane& plane() const { return plane_; }
    // The block diagram's window and its picture, while that window is open.
    BlockWindow& blockWindow() { return blockWindow_; }
    // The traced plane as the boxes show it, which a saved trace's features carry.
    geo::PlaneAttributes traceAttributes() const { return traceSave_.attributes(); }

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
    // 基盤地図情報を開く: one of the agency's DEM downloads (a zip, a zip of zips, the XML), made
    // into a sheet in memory. The open command, a drop and the command line take them too.
    void openDownloadClick();

    // Events of the features added around the window's own.
    void bedsClick() { beds_.click(); }               // 地層
    void threePointClick();                           // 三点法
    void geomapClick() { geoMap_.click(); }           // 地質図
    void cutsaveClick() { cutFilesSave_.click(); }    // 模型用型紙を保存
    void savetraceClick() { traceSave_.click(); }     // 露頭線をGeoJSONで保存
    void savepngClick() { savePngPicture(); }         // PNGで保存
    void savepdfClick() { handoutsSave_.savePdf(); }  // PDF保存
    void printClick() { handoutsSave_.print(); }      // 印刷
    void blockClick() { blockWindow_.open(); }        // 立体図

    // Block diagram window events.
    void form4MouseDown(int button, float x, float y) { blockWindow_.mouseDown(button, x, y); }
    void form4MouseMove(int button, float x, float y) { blockWindow_.mouseMove(button, x, y); }
    void form4MouseUp(int button, float x, float y) { blockWindow_.mouseUp(button, x, y); }
    void form4Command1Click() { blockWindow_.savePicture(); }  // 画像保存
    void form4Closed() { blockWindow_.closed(); }

    // Interval dialog events.
    void form3DownClick() { down(); }
    void form3UpClick() { up(); }
    void form3OkClick();
    void form3Closed();

    // Section window events.
    void form2Command1Click();  // 等倍
    void form2Command3Click();  // 強調
    void form2Command2Click() { cansel1(); }
    void form2Command4Click() { sectionFigureSave_.savePicture(); }  // 画像保存
    void form2Command5Click() { sectionFigureSave_.saveFigure(); }   // SVG保存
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
    friend class BedsTool;
    friend class BlockWindow;
    friend class HandoutsSave;
    friend class CutFilesSave;
    friend class GeoMapTool;
    friend class SectionFigureSave;
    friend class ThreePointTool;
    friend class TraceSave;

    void loadSheet(bool askFirst);
    // loadSheet for a download: converted, its sheet chosen, asked about as a sheet is, and
    // offered for saving once it is drawn.
    void loadDownload(bool askFirst);
    // The question before the sheet of `place` replaces the one in use.
    bool userWantsToOpen(const std::string& place);
    // The busy pointer and the progress bar of a load that reads.
    void startReading();
    // The decoded sheet replaces the one in use, from `path`, on `datum` when a download named
    // it, and is drawn; its commands are enabled.
    void putInUse(sheet::ViewerSheet& decoded, const std::string& path,
                  std::optional<geo::Datum> datum);
    void showLoadFailure(const std::exception& failure);
    // Writes the map as a picture; a failure says why, a missing folder by its name.
    void savePicture(const std::string& picturePath);
    // PNGで保存: the map picture as a PNG the user names, with its world file.
    void savePngPicture();
    // The tools' own handlers, called by the readout after it has clamped the position.
    void sectionToolDown(int button, float x, float y);
    void sectionToolMove(int button, float x, float y);
    void sectionToolUp(int button, float x, float y);
    void outcropToolDown(int button, float x, float y);
    void outcropToolMove(int button, float x, float y);
    void outcropToolUp(int button, float x, float y);
    // The trace of the plane the outcrop tool holds, through its reference point at refHeight.
    void traceFromReference(double refHeight);
    // The trace of a plane on the window's square cells, as its boxes say it; `level` leaves the
    // level mark in the figures the cancel removes.
    void tracePlane(const geology::Plane& plane, const geology::AttitudeTexts& texts, bool level);
    // The traced plane, as the beds and the trace's files measure the ground against it.
    geology::TracedPlane tracedPlane() const;
    void stepToNeighbour(Direction direction);
    void adopt(sheet::ViewerSheet& decoded);
    // What belonged to the sheet replaced by a load: its figures, the section window, the traced
    // plane and a tool's points taken on it.
    void putAwayOldSheet();
    void enableSheetCommands();
    // A plan drawing paints over the tools' figures: they are no longer there to be erased.
    void forgetFiguresOnMap();
    // Takes the beds and the geological map off the map, the later laid first, before a tool
    // starts on a new plane.
    void removeLaidOnMap();
    // Every plan drawing advances the progress bar once a row of cells.
    auto progressByRow() {
        return [this](int row) { services_.setProgressValue(row); };
    }
    void fillIntervalTable(const std::array<std::int16_t, 10>& values);
    void showInterval();
    std::string idleStatus() const;
    ui::Canvas& ensureSectionWindow();
    void clearPlaneHeights();
    // The world file and coordinate system beside a saved map picture, or a note why not.
    void georeferencePicture(const std::string& picture,
                             const std::optional<geo::MapPlacement>& placement);
    // A failure the user can act on, in a message box with an OK button.
    void showMessage(const std::string& text);

    const ViewerParams& params_;
    ui::WindowServices& services_;
    std::unique_ptr<ViewerState> state_;
    ui::Canvas map_;
    std::optional<ui::Canvas> sectionPicture_;
    maps::TintMap tintMap_;
    // The plane of the last trace, as the trace computed it, and as its boxes said it.
    geology::Plane plane_;
    geology::AttitudeTexts planeTexts_;
    bool intervalDialogOpen_ = false;
    bool sheetLoaded_ = false;
    // The datum of a sheet converted from a download; nothing for a sheet file, whose datum is
    // found beside it.
    std::optional<geo::Datum> sheetDatum_;
    ui::CommonDialog commonDialog1_;

    BedsTool beds_{*this};
    ThreePointTool threePoint_{*this};
    CutFilesSave cutFilesSave_{*this};
    GeoMapTool geoMap_{*this};
    TraceSave traceSave_{*this};
    SectionFigureSave sectionFigureSave_{*this};
    HandoutsSave handoutsSave_{*this};
    BlockWindow blockWindow_{*this};
};

}  // namespace viewer
