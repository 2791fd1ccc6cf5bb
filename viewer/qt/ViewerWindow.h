#pragma once

#include <memory>

#include "ui/qt/QtForm.h"
#include "ui/qt/QtWindowServices.h"
#include "ui/qt/RecentSheetsMenu.h"
#include "ui/qt/SheetHistory.h"
#include "viewer/Form1.h"

namespace viewer {

// A viewer program on the screen: the logic, its window services and the main window, wired
// together. Every handler the windows call goes through run(), which repaints the pictures after
// it, so the logic never has to ask for a repaint, and shows a failure that escapes it.
class ViewerWindow {
  public:
    explicit ViewerWindow(const ViewerParams& params);

    Form1& logic() { return logic_; }
    ui::QtWindowServices& services() { return services_; }
    ui::QtForm& mainForm() { return *main_; }
    void show();
    // Opens the sheet the user named at start, without the dialog or the question.
    void openNamedSheet(const std::string& path);

  private:
    void run(const std::function<void()>& handler);
    // After each handler: the sheet in use in the title, and in the history once it is new.
    void showSheetInUse();
    // The 50 m viewer says, below the window's controls, that a file named as nobex names its
    // enlarged sheets looks like one.
    void noteEnlargedName();
    ui::QtForm* buildIntervalDialog();
    ui::QtForm* buildSectionWindow();
    void placeBesideMainWindow(ui::QtForm& window);

    ui::QtWindowServices services_;
    Form1 logic_;
    // Owned, and destroyed first: its pictures paint from the logic, so the window must not
    // stay on the screen once the logic is gone.
    std::unique_ptr<ui::QtForm> main_;
    ui::SheetHistory history_;
    std::unique_ptr<ui::RecentSheetsMenu> recentSheets_;
    std::string sheetInUse_;
};

}  // namespace viewer
