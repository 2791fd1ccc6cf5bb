#pragma once

#include <optional>
#include <utility>

#include "handouts/BlockDiagram.h"
#include "ui/Canvas.h"
#include "viewer/HandoutsSave.h"

namespace viewer {

class Form1;

// 立体図: the block diagram of what the map shows, in a window of its own ("Form4"), turned by
// dragging on it (across for the azimuth, up and down for the altitude), its picture saved as
// PNG or BMP. What the block shows is laid once when the window opens and again as each drag
// starts, when the map may have changed meanwhile, so that the steps of a drag only turn it.
class BlockWindow {
  public:
    explicit BlockWindow(Form1& form) : form_(form) {}

    void open();
    void mouseDown(int button, float x, float y);
    void mouseMove(int button, float x, float y);
    void mouseUp(int button, float x, float y);
    void savePicture();
    void closed();

    ui::Canvas* picture() { return picture_ ? &*picture_ : nullptr; }
    const handouts::BlockView& view() const { return view_; }

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

  private:
    void lay();
    void draw();
    Form1& form_;
    std::optional<WindowDrawing> drawing_;
    std::optional<handouts::BlockScene> scene_;
    std::optional<ui::Canvas> picture_;
    handouts::BlockView view_{225, 30, 1, kWidth, kHeight, true};
    std::optional<std::pair<float, float>> dragFrom_;
};

}  // namespace viewer
