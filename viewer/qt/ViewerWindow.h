#pragma once

#include "ui/qt/ProgramShell.h"
#include "viewer/Form1.h"

namespace viewer {

// A viewer program on the screen: its logic in the program window, with the map painted from it,
// its commands on the menus and buttons, and its second windows, the interval dialog and the
// cross-section window.
class ViewerWindow final : public ui::ProgramWindow<Form1> {
  public:
    explicit ViewerWindow(const ViewerParams& params);

  private:
    SheetInUse sheetInUse() const override;
    // The 50 m viewer says, below the window's controls, that a file named as nobex names its
    // enlarged sheets looks like one.
    void sheetChanged() override;
    ui::QtForm* buildIntervalDialog();
    ui::QtForm* buildSectionWindow();
    // 地質図's window, its buttons and menu on the map tool (GeoMapWindow.cpp).
    ui::QtForm* buildGeoMapWindow();
    ui::QtForm* buildBlockWindow();
    void placeBesideMainWindow(ui::QtForm& window);
};

}  // namespace viewer
