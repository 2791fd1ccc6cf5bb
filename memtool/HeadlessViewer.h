#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "memtool/PlaneArguments.h"
#include "ui/ScriptedWindow.h"
#include "viewer/Form1.h"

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

    // Defines the plane with the outcrop tool as a user would, through the map's mouse
    // handlers: a drag to the reference point at (x, y), the strike line turned to the strike
    // and clicked, a click on the dip side, a drag to the dip's row; so the trace is the
    // window's. Throws UsageError when the window could not take the plane there (a dip side
    // off the map).
    void tracePlane(float x, float y, const PlaneInNumbers& plane);

    // Finds and traces the plane with the three-point tool as a user would: a click at each
    // point, its dialog answered with the stated elevation, or left empty for the ground's.
    // Throws UsageError with the window's message when it takes no point or finds no plane.
    struct ContactClick {
        float x, y;             // map pixels
        std::string elevation;  // metres as typed; empty: the ground's
    };
    void traceThreePoints(const std::vector<ContactClick>& clicks);

    // Lays a sequence on the traced plane through 処理's entry, its dialogs answered with the
    // thicknesses and the way; throws UsageError with the window's message when it refuses them.
    void layBeds(const std::string& thicknesses, bool upward);

    viewer::Form1& form() { return form_; }
    ui::ScriptedWindow& window() { return window_; }

  private:
    ui::ScriptedWindow window_;
    viewer::Form1 form_;
};

}  // namespace memtool
