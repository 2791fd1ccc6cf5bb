#pragma once

#include <QMenu>
#include <functional>
#include <string>

#include "ui/qt/QtForm.h"
#include "ui/qt/SheetHistory.h"

namespace ui {

// The recent sheets as a submenu of a main window's file menu ("open"), in a group of its own
// just before the exit entry ("exit"); an entry hands its sheet to `open`.
class RecentSheetsMenu {
  public:
    RecentSheetsMenu(QtForm& main, const SheetHistory& history,
                     std::function<void(const std::string& path)> open);

    // Lists the history as it is now.
    void refresh();

  private:
    const SheetHistory& history_;
    std::function<void(const std::string& path)> open_;
    QMenu* menu_;
};

}  // namespace ui
