#pragma once

#include <functional>
#include <memory>

#include "enlarger/EnlargerForm.h"
#include "ui/qt/QtForm.h"
#include "ui/qt/QtWindowServices.h"
#include "ui/qt/RecentSheetsMenu.h"
#include "ui/qt/SheetHistory.h"

namespace enlarger {

// The enlarger on the screen: the logic, its window services and the main window, wired
// together. Every handler goes through run(), which repaints the pictures after it, so the logic
// never has to ask for a repaint, and shows a failure that escapes it.
class EnlargerWindow {
  public:
    EnlargerWindow();

    EnlargerForm& logic() { return logic_; }
    ui::QtWindowServices& services() { return services_; }
    ui::QtForm& mainForm() { return *main_; }
    void show();
    // Opens the sheet the user named at start, without the dialog or the question.
    void openNamedSheet(const std::string& path);

  private:
    void run(const std::function<void()>& handler);
    // After each handler: the sheet in use in the title, and in the history once it is new.
    void showSheetInUse();

    ui::QtWindowServices services_;
    EnlargerForm logic_;
    // Owned, and destroyed first: its pictures paint from the logic, so the window must not
    // stay on the screen once the logic is gone.
    std::unique_ptr<ui::QtForm> main_;
    ui::SheetHistory history_;
    std::unique_ptr<ui::RecentSheetsMenu> recentSheets_;
    std::string sheetInUse_;
};

}  // namespace enlarger
