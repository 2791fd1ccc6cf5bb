/*
 * Draws a canvas found through a callback and passes mouse events on to three optional handlers.
 * The canvas is asked for again at each paint, so its owner may replace it between paints and then
 * call update().
 */
#include "ui/qt/PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// Other buttons, such as back and forward, give 0, and the handler is still called.
int buttonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// Left and right held together give 1 + 2 = 3; a move with no button held gives 0.
int heldButtons(Qt::MouseButtons buttons) {
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

PictureWidget::PictureWidget(std::function<Canvas*()> canvas, QWidget* parent)
    : QWidget(parent), canvas_(std::move(canvas)) {
    setMouseTracking(true);  // the readout follows the cursor without a button held
    // Qt then does not clear the background before paintEvent, which therefore fills the area
    // itself when there is no canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Canvas* canvas = canvas_ ? canvas_() : nullptr;
    if (!canvas) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // The image borrows the canvas's memory without a copy, so it must not outlive this paint.
    // Rows follow each other without padding: 640 pixels take 2560 bytes.
    QImage image(reinterpret_cast<const uchar*>(canvas->data()), canvas->width(), canvas->height(),
                 canvas->width() * 4, QImage::Format_RGB32);
    painter.drawImage(0, 0, image);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    if (onPress) {
        onPress(buttonCode(event->button()), static_cast<float>(event->position().x()),
                static_cast<float>(event->position().y()));
    }
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) {
    if (onMove) {
        onMove(heldButtons(event->buttons()), static_cast<float>(event->position().x()),
               static_cast<float>(event->position().y()));
    }
}

// The widget that got the press also gets the release, so after a drag the position can lie
// outside the picture, even below 0.
void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (onRelease) {
        onRelease(buttonCode(event->button()), static_cast<float>(event->position().x()),
                  static_cast<float>(event->position().y()));
    }
}

}  // namespace ui
