/*
 * Takes a plane traced on the main window's map through to the geological map window, closes that
 * window and opens it again. The mouse steps must come first, since the geomap action is only
 * tried once the logic reports a plane in use. What is typed into the window and drawn on the map
 * is then looked for after the close, to show that it outlasts the form.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/ModalWait.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

void click(ui::QtForm& form, const char* button) {
    qobject_cast<QPushButton*>(form.control(button))->click();
}

std::string listOf(ui::QtForm& form) {
    return qobject_cast<QLabel*>(form.control("Label1"))->text().toStdString();
}

// Answers the input boxes that come up, one after another, with these texts.
void answerInputs(std::vector<QString> answers) {
    // The empty list ends the recursion, so no wait is left behind for a box that never comes.
    if (answers.empty()) {
        return;
    }
    fixture::whenShown<QInputDialog>([answers](QInputDialog* input) {
        // The wait for the next box is set up before this one is accepted, so it is already there
        // when the program goes on to open another.
        answerInputs({answers.begin() + 1, answers.end()});
        input->setTextValue(answers.front());
        input->accept();
    });
}

}  // namespace

TEST(QtGeoMap, TheMapWindowClosedByItsCloseBoxComesBackWithItsMap) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    window.openNamedSheet(std::string(std::getenv("TOLMAR_SAMPLES")) + "/5238/523877.mem");
    ui::QtForm& main = window.mainForm();
    // A plane with the outcrop tool's mouse: the reference, the strike, the dip's side, the dip.
    main.action("outcorp")->trigger();
    QWidget* map = main.control("Picture1");
    QTest::mousePress(map, Qt::LeftButton, {}, {140, 150});
    QTest::mouseMove(map, {150, 150});
    QTest::mouseRelease(map, Qt::LeftButton, {}, {150, 150});
    QTest::mouseMove(map, {190, 120});
    QTest::mouseClick(map, Qt::LeftButton, {}, {190, 120});
    QTest::mouseMove(map, {200, 220});
    QTest::mouseClick(map, Qt::LeftButton, {}, {200, 220});
    QTest::mousePress(map, Qt::LeftButton, {}, {200, 95});
    QTest::mouseMove(map, {200, 80});
    QTest::mouseRelease(map, Qt::LeftButton, {}, {200, 80});
    ASSERT_TRUE(window.logic().state().planeInUse);

    main.action("geomap")->trigger();
    ui::QtForm* geoMap = window.services().form("Form5");
    ASSERT_NE(geoMap, nullptr);
    EXPECT_TRUE(geoMap->isVisible());
    EXPECT_EQ(geoMap->windowTitle().toStdString(), "地質図");
    // Queued before the click, because the boxes come up while the click is still being handled.
    answerInputs({"Upper", "", "Lower", ""});
    click(*geoMap, "Command7");
    EXPECT_NE(listOf(*geoMap).find("Upper"), std::string::npos) << listOf(*geoMap);
    click(*geoMap, "Command9");
    EXPECT_TRUE(window.logic().geoMap().drawn());

    geoMap->close();
    QApplication::processEvents();
    EXPECT_EQ(window.services().form("Form5"), nullptr);
    // The mouse over the map reads no depth into a window that is gone.
    QTest::mouseMove(map, {100, 100});
    main.action("geomap")->trigger();
    // Looked up afresh: the earlier pointer belongs to the form that was closed.
    geoMap = window.services().form("Form5");
    ASSERT_NE(geoMap, nullptr);
    // Nothing was typed since the reopening, so "Lower" can only come from the entries made before
    // the close.
    EXPECT_NE(listOf(*geoMap).find("Lower"), std::string::npos) << listOf(*geoMap);
    QTest::mouseMove(map, {300, 300});
    EXPECT_NE(
        qobject_cast<QLineEdit*>(geoMap->control("Text1"))->text().toStdString().find("Upper"),
        std::string::npos);
    // 取り消し on the main window takes the map off.
    click(main, "Command1");
    EXPECT_FALSE(window.logic().geoMap().drawn());
}
