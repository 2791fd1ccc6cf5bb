#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace screenshots {

// Ends the run at once with a reason: a scene that cannot do what a user would do leaves no
// picture. Safe from inside a modal dialog's event loop.
[[noreturn]] void fail(const QString& why);

// Runs the event loop until done() holds, and fails naming what did not happen.
void waitUntil(const std::function<bool()>& done, const QString& what);

// Acts on the next modal window as soon as it is up, from inside its own event loop.
void whenModal(std::function<void(QWidget*)> act);

// What a user does in the program's own (non-native) file dialog: types the full path into the
// name box and presses Return.
void typePathAndReturn(QWidget* modal, const QString& path);

// Types an answer into an input box and presses Return.
void answerInputBox(QWidget* modal, const QString& answer);

// Presses `answer` in a question whose text ends with `ending`; any other window fails the run
// with what it says, so an unexpected message is reported, not answered.
void answerQuestion(QWidget* modal, const QString& ending, QMessageBox::StandardButton answer);

// Opens a sheet with the menu entry: the file dialog, then OK to the question before loading.
void openSheet(QAction* fopen, const QString& path, const QString& questionEnding);

// Fails the run if it has not ended after `seconds`, naming the window it is stuck in: an
// unexpected message box would otherwise wait for an answer for ever.
void startWatchdog(int seconds);

// Fails unless the text box shows `expected`: a scene checks that its task did what it meant.
void expectText(QWidget* box, const QString& expected);

void clickButton(QWidget* button);
void chooseMenuEntry(QAction* entry);

// Mouse input on a picture, at its pixel positions. A drag presses at the first point, moves
// through the others with the left button held and releases at the last.
void hover(QWidget* picture, QPoint at);
void drag(QWidget* picture, const std::vector<QPoint>& path);
void leftClick(QWidget* picture, QPoint at);

// Shows a top-level window with its frame's top-left corner at `at` and waits until the window
// manager has framed it and it is on the screen.
void showAt(QWidget* window, QPoint at);
// Once the window is framed, moves it so its frame adjoins the right edge of `left`'s frame.
void placeBeside(QWidget* window, QWidget* left);

// Saves what the screen shows of the windows, with their frames, as one PNG; the screen between
// and around them is left transparent. Waits until two grabs in a row agree, so nothing is caught
// half-painted.
void capture(const std::vector<QWidget*>& windows, const QString& path);

}  // namespace screenshots
