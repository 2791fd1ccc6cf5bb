/*
 * Runs each program to its end in a table of situations and checks the event loop's status and
 * that no window is left visible. A case builds a fresh window, brings it into the wanted state,
 * then lets endProgram() start the loop and end it from within. The checks fall on both sides of
 * the window's destruction: visibility before it, status after it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "enlarger/qt/EnlargerWindow.h"
#include "support/ModalScript.h"
#include "viewer/qt/ViewerWindow.h"

// Each case ends a program as its user does, inside the running event loop, and then destroys
// the program's objects in the order main() does. A window that is deleted on closing and again
// by its owner crashes here (and ASan names it), and a window left open keeps exec() running.

namespace {

// The enumerators' order is used by describe(), which takes their values as array indexes. A new
// one needs its text at the same place there.
enum class Way { exitMenu, closeBox };
enum class Before { nothing, sheetOpened, sectionOpen, intervalDialogOpen };

struct ExitCase {
    Way way;
    Before before;
};

// Names the case in failure output: exitMenu with sheetOpened gives "ファイル → 終了 → Yes with a sheet
// open".
std::string describe(const ExitCase& c) {
    const char* ways[] = {"ファイル → 終了 → Yes", "the close box"};
    const char* befores[] = {"nothing open", "a sheet open", "the section window open",
                             "the interval dialog open"};
    return std::string(ways[static_cast<int>(c.way)]) + " with " +
           befores[static_cast<int>(c.before)];
}

QString sample(const char* relative) {
    const char* samples = std::getenv("TOLMAR_SAMPLES");
    return QString(samples ? samples : ".") + "/" + relative;
}

// Returns once the file dialog and its question are answered. It doesn't report whether the sheet
// was accepted; runViewerCase checks that itself through the draw command.
void openThroughDialog(ui::QtForm& main, const QString& path) {
    fixture::answerFileDialog(path, nullptr, [] {
        fixture::whenShown<QMessageBox>(
            [](QMessageBox* question) { question->button(QMessageBox::Ok)->click(); });
    });
    main.action("fopen")->trigger();
}

// Runs the event loop as main() does and ends it the given way; the loop's status.
int endProgram(ui::QtForm& main, Way way) {
    // Local to the call, so a timer from a finished case can't end the loop of the next one.
    QTimer watchdog;  // a program that does not end must fail the case, not hang the suite
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(20000);
    // Delayed until the loop is running, because a request to quit made before exec() would have
    // no effect on it.
    QTimer::singleShot(0, &main, [&main, way] {
        if (way == Way::exitMenu) {
            fixture::whenShown<QMessageBox>([](QMessageBox* question) {
                EXPECT_EQ(question->text().toStdString(), "終了しますか");
                question->button(QMessageBox::Yes)->click();
            });
            main.action("exit")->trigger();
        } else {
            // The window handle exists only after the window has been shown, so callers show it
            // first. No question handler is set up on this path.
            main.windowHandle()->close();  // what the window system sends for the close box
        }
    });
    return QApplication::exec();
}

long long windowsOnTheScreen() {
    // Counts visible top-level widgets only; those that are hidden but not yet deleted don't
    // matter here.
    const auto widgets = QApplication::topLevelWidgets();
    return std::count_if(widgets.begin(), widgets.end(),
                         [](const QWidget* widget) { return widget->isVisible(); });
}

void runViewerCase(const viewer::ViewerParams& params, const QString& sheet, const ExitCase& c) {
    SCOPED_TRACE(describe(c));
    // Declared outside the inner block so that it can be checked after the window has been
    // destroyed.
    int status = -1;
    {
        viewer::ViewerWindow window(params);
        window.show();
        ui::QtForm& main = window.mainForm();
        // The section and interval states build on an opened sheet, so each state but nothing goes
        // through this step.
        if (c.before != Before::nothing) {
            openThroughDialog(main, sheet);
            ASSERT_TRUE(main.action("drow")->isEnabled()) << "the sheet did not open";
        }
        if (c.before == Before::sectionOpen) {
            main.action("profile")->trigger();
            QWidget* map = main.control("Picture1");
            // A level drag from x 10 to x 200 is enough to open the section window, which must
            // exist for the case to test anything.
            QTest::mousePress(map, Qt::LeftButton, {}, {10, 100});
            QTest::mouseMove(map, {200, 100});
            QTest::mouseRelease(map, Qt::LeftButton, {}, {200, 100});
            ASSERT_NE(window.services().form("Form2"), nullptr);
        }
        if (c.before == Before::intervalDialogOpen) {
            // Opens the interval form and leaves it unanswered, so the program has to end with it
            // still up.
            main.action("drow")->trigger();
            ASSERT_NE(window.services().form("Form3"), nullptr);
        }
        status = endProgram(main, c.way);
        // Counted while the window object is still alive, so zero means that ending the program
        // closed the windows, not that destroying them did.
        EXPECT_EQ(windowsOnTheScreen(), 0);
    }
    EXPECT_EQ(status, 0);
}

// Two ways out times four states gives eight cases, shared by both viewers.
const ExitCase viewerCases[] = {
    {Way::exitMenu, Before::nothing},
    {Way::closeBox, Before::nothing},
    {Way::exitMenu, Before::sheetOpened},
    {Way::closeBox, Before::sheetOpened},
    {Way::exitMenu, Before::sectionOpen},
    {Way::closeBox, Before::sectionOpen},
    {Way::exitMenu, Before::intervalDialogOpen},
    {Way::closeBox, Before::intervalDialogOpen},
};

}  // namespace

TEST(QtExit, TolmarEndsCleanlyOnEveryWayOut) {
    for (const ExitCase& c : viewerCases) {
        runViewerCase(viewer::tolmarParams, sample("5238/523877.mem"), c);
    }
}

TEST(QtExit, Tolmar2EndsCleanlyOnEveryWayOut) {
    for (const ExitCase& c : viewerCases) {
        // The same cases again with tolmar2's parameters, which take an enlarged sheet instead of
        // an ordinary one.
        runViewerCase(viewer::tolmar2Params, sample("enlarged/523877_crater.mem"), c);
    }
}

TEST(QtExit, NobexEndsCleanlyOnEveryWayOut) {
    // Two ways out times two states gives four cases. The section window and the interval form are
    // left out, as they are reached through the viewer's services.
    const ExitCase cases[] = {
        {Way::exitMenu, Before::nothing},
        {Way::closeBox, Before::nothing},
        {Way::exitMenu, Before::sheetOpened},
        {Way::closeBox, Before::sheetOpened},
    };
    for (const ExitCase& c : cases) {
        // Built anew for each round, so a failure inside endProgram() also names its case.
        SCOPED_TRACE(describe(c));
        int status = -1;
        {
            enlarger::EnlargerWindow window;
            window.show();
            if (c.before == Before::sheetOpened) {
                openThroughDialog(window.mainForm(), sample("5238/523877.mem"));
            }
            status = endProgram(window.mainForm(), c.way);
            EXPECT_EQ(windowsOnTheScreen(), 0);
        }
        // Checked after the block has destroyed the window, as in runViewerCase.
        EXPECT_EQ(status, 0);
    }
}
