// What the real viewer window shows and saves once the tools have been used since a section, and
// once another sheet has replaced the one they were used on.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>

#include "support/ModalScript.h"
#include "support/SheetFixture.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

namespace fs = std::filesystem;

fs::path samples() {
    return std::getenv("TOLMAR_SAMPLES");
}

// Answers every message box that comes up with OK, as long as it lives.
struct OkToEveryBox {
    OkToEveryBox() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer.start();
    }
    QTimer timer;
};

QWidget* mapOf(viewer::ViewerWindow& window) {
    return window.mainForm().control("Picture1");
}

void press(viewer::ViewerWindow& window, QPoint at) {
    QTest::mousePress(mapOf(window), Qt::LeftButton, {}, at);
}

void release(viewer::ViewerWindow& window, QPoint at) {
    QTest::mouseRelease(mapOf(window), Qt::LeftButton, {}, at);
}

void move(viewer::ViewerWindow& window, QPoint to, bool held) {
    QMouseEvent event(QEvent::MouseMove, to, mapOf(window)->mapToGlobal(to), Qt::NoButton,
                      held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mapOf(window), &event);
}

void drag(viewer::ViewerWindow& window, QPoint from, QPoint to) {
    press(window, from);
    move(window, (from + to) / 2, true);
    move(window, to, true);
    release(window, to);
}

void click(viewer::ViewerWindow& window, QPoint at) {
    press(window, at);
    release(window, at);
}

// The outcrop tool's plane through (200, 200), striking towards (230, 150) and dipping towards
// (260, 220), traced by the mouse as a user traces it.
void traceAPlane(viewer::ViewerWindow& window) {
    window.mainForm().action("outcorp")->trigger();
    drag(window, {190, 200}, {200, 200});
    move(window, {215, 175}, false);
    move(window, {230, 150}, false);
    click(window, {230, 150});
    move(window, {260, 220}, false);
    click(window, {260, 220});
    drag(window, {260, 95}, {260, 110});
}

// The section window's figure, saved through its button and the real save dialog.
std::string savedFigure(viewer::ViewerWindow& window, const fs::path& file) {
    ui::QtForm* section = window.services().form("Form2");
    if (!section) {
        ADD_FAILURE() << "no section window";
        return "";
    }
    fixture::answerFileDialog(QString::fromStdString(file.string()));
    qobject_cast<QPushButton*>(section->control("Command5"))->click();
    return fixture::bytesOf(file);
}

// The map as the real save writes it, through its dialog and question.
std::string savedMap(viewer::ViewerWindow& window, const fs::path& file) {
    OkToEveryBox boxes;
    fixture::answerFileDialog(QString::fromStdString(file.string()));
    window.mainForm().action("savefile")->trigger();
    return fixture::bytesOf(file);
}

// The figure's lines that name its ends, A and B.
std::string endLabels(const std::string& figure) {
    std::string labels;
    for (const char* end : {">A: ", ">B: "}) {
        const std::size_t at = figure.find(end);
        labels += at == std::string::npos ? std::string("none")
                                          : figure.substr(at + 1, figure.find('<', at) - at - 1);
        labels += "\n";
    }
    return labels;
}

// A window that has done nothing but open the sheet.
struct FreshWindow {
    explicit FreshWindow(const fs::path& sheet) : window(viewer::tolmarParams) {
        window.show();
        window.openNamedSheet(sheet.string());
    }
    viewer::ViewerWindow window;
};

void drawSection(viewer::ViewerWindow& window, QPoint from, QPoint to) {
    window.mainForm().action("profile")->trigger();
    drag(window, from, to);
}

}  // namespace

// The figure is of the section the window shows, from its first end to its last, whatever the
// mouse has pressed since.
TEST(QtSheetChange, TheSectionFigureIsOfTheSectionShownWhateverThePressesSince) {
    const fs::path folder = fixture::freshFolder("figure-ends");
    const fs::path sheet = samples() / "5238/523877.mem";
    FreshWindow untouched(sheet);
    drawSection(untouched.window, {20, 200}, {380, 200});
    const std::string expected = savedFigure(untouched.window, folder / "expected.svg");
    ASSERT_NE(endLabels(expected).find("x 20, y 200\n"), std::string::npos) << expected;
    ASSERT_NE(endLabels(expected).find("x 380, y 200\n"), std::string::npos) << expected;

    FreshWindow pressed(sheet);
    drawSection(pressed.window, {20, 200}, {380, 200});
    pressed.window.mainForm().action("outcorp")->trigger();
    click(pressed.window, {120, 200});
    const std::string afterAPress = savedFigure(pressed.window, folder / "after-a-press.svg");
    EXPECT_EQ(endLabels(afterAPress), endLabels(expected));
    EXPECT_TRUE(afterAPress == expected) << "the profile differs";
}

// 北 replaces the sheet the plane was traced and the section drawn on: the section window goes,
// the plane's boxes and cancel go, and the map and its saved picture are those of a window that
// opened the new sheet first, the trace's column and row beyond the map (x, y = 400) included.
// A section drawn then opens the window again on the new sheet.
TEST(QtSheetChange, ALoadPutsAwayWhatBelongedToTheSheetBefore) {
    const fs::path folder = fixture::freshFolder("sheet-change");
    const fs::path north = samples() / "5338/533807.mem";
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    window.openNamedSheet((samples() / "5238/523877.mem").string());
    traceAPlane(window);
    ui::QtForm& main = window.mainForm();
    ASSERT_FALSE(main.control("Command1")->isHidden());
    ASSERT_NE(window.logic().map().pixel(400, 300), ui::kFaceColour);
    drawSection(window, {20, 300}, {380, 300});
    ASSERT_NE(window.services().form("Form2"), nullptr);

    {
        OkToEveryBox boxes;
        qobject_cast<QPushButton*>(main.control("Command2"))->click();
    }
    ASSERT_EQ(window.logic().state().sheetInUsePath, north.string());
    QApplication::processEvents();
    EXPECT_EQ(window.services().form("Form2"), nullptr);
    EXPECT_EQ(window.logic().sectionPicture(), nullptr);
    for (const char* control : {"Command1", "Text10", "Text11"}) {
        EXPECT_TRUE(main.control(control)->isHidden()) << control;
    }
    EXPECT_FALSE(window.logic().state().planeInUse);
    EXPECT_FALSE(main.action("savetrace")->isEnabled());

    FreshWindow fresh(north);
    EXPECT_TRUE(savedMap(window, folder / "after-north.bmp") ==
                savedMap(fresh.window, folder / "fresh.bmp"));
    for (int y : {0, 300, 399, 400}) {
        EXPECT_EQ(window.logic().map().pixel(400, y), ui::kFaceColour) << "x 400, y " << y;
    }

    drag(window, {20, 300}, {380, 300});
    drawSection(fresh.window, {20, 300}, {380, 300});
    const std::string afterNorth = savedFigure(window, folder / "after-north.svg");
    EXPECT_TRUE(afterNorth == savedFigure(fresh.window, folder / "fresh.svg")) << afterNorth;
}
