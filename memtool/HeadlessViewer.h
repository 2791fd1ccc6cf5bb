#pragma once

#include <filesystem>
#include <string>

#include "Form1.h"
#include "ScriptedWindow.h"

namespace memtool {

// The viewer's own logic, run without a display by answering its dialogs the way a user who
// says yes would: so every picture memtool makes is the one the window would have shown.
class HeadlessViewer {
  public:
    explicit HeadlessViewer(const viewer::ViewerParams& params);

    // Opens the sheet through the viewer's open command; throws std::runtime_error with the
    // viewer's own message when the viewer would refuse it.
    void open(const std::filesystem::path& sheet);

    // Draws a plan through its menu entry and the interval dialog, as a user would choose it.
    enum class Plan { tint, contour, model };
    void draw(Plan plan, std::optional<int> interval);

    viewer::Form1& form() { return form_; }
    ui::ScriptedWindow& window() { return window_; }

  private:
    ui::ScriptedWindow window_;
    viewer::Form1 form_;
};

}  // namespace memtool
