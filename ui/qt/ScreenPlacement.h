#pragma once

#include <QRect>
#include <QWidget>

namespace ui {

// The frame moved as little as it takes to lie inside `available`; a frame larger than
// `available` keeps its top left corner there, with its title bar and first controls.
QRect keptInside(const QRect& frame, const QRect& available);

// Moves a window of the program that is about to be shown, where it was placed, back inside the
// available area of the screen it would open on (the main window's where it would open on none)
// when it would fall outside; a window that fits stays where it was placed. Its frame is taken to
// be the shown main window's: a window's own is known only once it is on the screen.
void keepOnScreen(QWidget& window, const QWidget& main);

}  // namespace ui
