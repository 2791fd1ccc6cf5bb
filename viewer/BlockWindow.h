#pragma once

#include <optional>
#include <utility>

#include "handouts/BlockDiagram.h"
#include "ui/Canvas.h"

namespace viewer {

class Form1;

// 立体図: the block diagram of what the map shows, in a window of its own ("Form4"), turned by
// dragging on it (across for the azimuth, up and down for the altitude), its picture saved as
// PNG or BMP.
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
    void draw();
    Form1& form_;
    std::optional<ui::Canvas> picture_;
    handouts::BlockView view_{225, 30, 1, kWidth, kHeight, true};
    std::optional<std::pair<float, float>> dragFrom_;
};

}  // namespace viewer
