#pragma once

#include <QWidget>
#include <functional>

#include "ui/Canvas.h"

namespace ui {

// Paints a Canvas the logic owns and hands mouse events back as the logic expects them: the
// button that changed on a press or release, the sum of the buttons held on a move (left 1,
// right 2, middle 4), and the position in pixels.
class PictureWidget : public QWidget {
  public:
    using MouseHandler = std::function<void(int button, float x, float y)>;

    PictureWidget(std::function<Canvas*()> canvas, QWidget* parent);

    MouseHandler onPress;
    MouseHandler onMove;
    MouseHandler onRelease;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::function<Canvas*()> canvas_;
};

}  // namespace ui
