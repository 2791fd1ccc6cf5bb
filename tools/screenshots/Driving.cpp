#include "tools/screenshots/Driving.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace screenshots {

namespace {

constexpr int kPatienceMs = 10000;
constexpr int kSettleStepMs = 150;

// What a window says, for a failure message: a message box by its text, anything else by its
// caption and kind.
QString describe(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        return "a message box saying \"" + box->text() + "\"";
    }
    return QString("a window \"%1\" (%2)")
        .arg(window->windowTitle(), window->metaObject()->className());
}

QImage grabScreen(QScreen* screen, const QRect& area) {
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// Mouse input as the window system delivers it: to the top-level window, which hands it to the
// widget under the pointer, or during a drag to the one that took the press. The widget
// shortcuts of QTest would warp the real pointer for a move without a button and let that move
// arrive after the events that follow it.
void mouse(QTest::MouseAction action, QWidget* widget, Qt::MouseButton button, QPoint at) {
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseEvent(action, window, button, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
}

// Without a window manager there would be no frames, and the pictures would not show the
// captions.
void waitUntilFramed(QWidget* window) {
    if (!QTest::qWaitForWindowExposed(window, kPatienceMs)) {
        fail("a window did not appear: " + window->windowTitle());
    }
    waitUntil([window] { return window->frameGeometry() != window->geometry(); },
              "the window manager to frame \"" + window->windowTitle() + "\"");
}

// Only a framed window can be placed by its frame: before the window manager has framed it, the
// toolkit does not know how far the frame reaches.
void moveFrameTo(QWidget* window, QPoint at) {
    window->move(at);
    waitUntil([window, at] { return window->frameGeometry().topLeft() == at; },
              "\"" + window->windowTitle() + "\" to move into place");
}

}  // namespace

void fail(const QString& why) {
    std::fprintf(stderr, "screenshots: %s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void waitUntil(const std::function<bool()>& done, const QString& what) {
    if (!QTest::qWaitFor(done, kPatienceMs)) {
        fail("gave up waiting for " + what);
    }
}

void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

void typePathAndReturn(QWidget* modal, const QString& path) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
        fail("expected the file dialog, found " + describe(modal));
    }
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
        fail("the file dialog has no name box");
    }
    // Set rather than typed key by key: QTest cannot type characters outside ASCII.
    name->setText(path);
    QTest::keyClick(name, Qt::Key_Return);
}

void answerInputBox(QWidget* modal, const QString& answer) {
    auto* box = qobject_cast<QInputDialog*>(modal);
    auto* edit = box ? box->findChild<QLineEdit*>() : nullptr;
    if (!edit) {
        fail("expected an input box, found " + describe(modal));
    }
    QTest::keyClicks(edit, answer);
    QTest::keyClick(edit, Qt::Key_Return);
}

void answerQuestion(QWidget* modal, const QString& ending, QMessageBox::StandardButton answer) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || !box->text().endsWith(ending) || !box->button(answer)) {
        fail("expected a question ending \"" + ending + "\", found " + describe(modal));
    }
    QTest::mouseClick(box->button(answer), Qt::LeftButton);
}

void openSheet(QAction* fopen, const QString& path, const QString& questionEnding) {
    whenModal([path, questionEnding](QWidget* dialog) {
        typePathAndReturn(dialog, path);
        whenModal([questionEnding](QWidget* question) {
            answerQuestion(question, questionEnding, QMessageBox::Ok);
        });
    });
    chooseMenuEntry(fopen);
}

void startWatchdog(int seconds) {
    QTimer::singleShot(seconds * 1000, [] {
        QWidget* modal = QApplication::activeModalWidget();
        fail(modal ? "stuck at " + describe(modal) : QString("the scene did not end"));
    });
}

void expectText(QWidget* box, const QString& expected) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit) {
        fail("no text box where \"" + expected + "\" was expected");
    }
    if (edit->text() != expected) {
        fail(
            QString("%1 shows \"%2\", not \"%3\"").arg(edit->objectName(), edit->text(), expected));
    }
}

void clickButton(QWidget* button) {
    if (!button || !button->isVisible() || !button->isEnabled()) {
        fail("a button to click is not there");
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void chooseMenuEntry(QAction* entry) {
    if (!entry || !entry->isEnabled()) {
        fail("a menu entry to choose is not available");
    }
    entry->trigger();
}

void hover(QWidget* picture, QPoint at) {
    mouse(QTest::MouseMove, picture, Qt::NoButton, at);
}

void drag(QWidget* picture, const std::vector<QPoint>& path) {
    mouse(QTest::MousePress, picture, Qt::LeftButton, path.front());
    for (std::size_t k = 1; k < path.size(); ++k) {
        mouse(QTest::MouseMove, picture, Qt::NoButton, path[k]);
    }
    mouse(QTest::MouseRelease, picture, Qt::LeftButton, path.back());
}

void leftClick(QWidget* picture, QPoint at) {
    mouse(QTest::MousePress, picture, Qt::LeftButton, at);
    mouse(QTest::MouseRelease, picture, Qt::LeftButton, at);
}

void showAt(QWidget* window, QPoint at) {
    window->show();
    waitUntilFramed(window);
    moveFrameTo(window, at);
}

void placeBeside(QWidget* window, QWidget* left) {
    waitUntilFramed(window);
    moveFrameTo(window, left->frameGeometry().topRight() + QPoint(1, 0));
}

void capture(const std::vector<QWidget*>& windows, const QString& path) {
    QRect area;
    for (QWidget* window : windows) {
        area |= window->frameGeometry();
    }
    QScreen* screen = windows.front()->screen();
    QImage shot = grabScreen(screen, area);
    for (int tries = 0;; ++tries) {
        QTest::qWait(kSettleStepMs);
        QImage again = grabScreen(screen, area);
        if (again == shot) {
            break;
        }
        if (tries * kSettleStepMs > kPatienceMs) {
            fail("the screen kept changing");
        }
        shot = again;
    }
    QImage picture(area.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (QWidget* window : windows) {
        const QRect frame = window->frameGeometry();
        painter.drawImage(frame.topLeft() - area.topLeft(), shot,
                          frame.translated(-area.topLeft()));
    }
    painter.end();
    if (!picture.save(path, "PNG", 0)) {  // 0: the smallest file
        fail("could not write " + path);
    }
}

}  // namespace screenshots
