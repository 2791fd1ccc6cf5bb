/*
 * Works on outer frames: keepOnScreen reads or estimates the window's frame, picks the screen
 * under its top left corner, has keptInside compute the corrected rectangle, and moves the window
 * only when the two differ.
 */
#include "ui/qt/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

QRect keptInside(const QRect& frame, const QRect& available) {
    QRect kept = frame;
    if (kept.right() > available.right()) {
        kept.moveRight(available.right());
    }
    if (kept.bottom() > available.bottom()) {
        kept.moveBottom(available.bottom());
    }
    // Left and top are checked last so that they win for an oversized frame: with x from 0 to 999,
    // a frame 1200 wide at 100 is first moved to -200, then to 0.
    if (kept.left() < available.left()) {
        kept.moveLeft(available.left());
    }
    if (kept.top() < available.top()) {
        kept.moveTop(available.top());
    }
    return kept;
}

void keepOnScreen(QWidget& window, const QWidget& main) {
    QRect frame = window.frameGeometry();
    if (!window.isVisible()) {
        // The size its showing would give it, and the main window's frame around it.
        if (!window.testAttribute(Qt::WA_Resized)) {
            window.adjustSize();
        }
        const QRect mainFrame = main.frameGeometry();
        const QRect mainClient = main.geometry();
        const QMargins margins(
            mainClient.left() - mainFrame.left(), mainClient.top() - mainFrame.top(),
            mainFrame.right() - mainClient.right(), mainFrame.bottom() - mainClient.bottom());
        // For a top-level window pos() is already the frame's corner, so only the size grows by
        // the margins.
        frame = QRect(window.pos(), window.size().grownBy(margins));
    }
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) {
        screen = main.screen();
    }
    const QRect kept = keptInside(frame, screen->availableGeometry());
    if (kept != frame) {
        window.move(kept.topLeft());
    }
}

}  // namespace ui
