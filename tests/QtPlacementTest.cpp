// The windows the programs place lie on the screen. The suite runs these on a common desktop's
// screen and, as a test of its own, on a small one: a main window near the screen's right edge
// leaves no room where the second windows open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <string>

#include "ui/qt/ScreenPlacement.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

// On every side of the screen's available area, and larger than it.
TEST(QtPlacement, AFrameIsMovedOnlyAsFarAsItTakesToLieInside) {
    const QRect available(0, 30, 1280, 770);  // a panel of 30 pixels at the top
    struct Case {
        QRect frame;
        QPoint kept;
    };
    const Case cases[] = {
        {{100, 100, 500, 300}, {100, 100}},   // inside: stays
        {{1000, 100, 500, 300}, {780, 100}},  // beyond the right edge
        {{100, 600, 500, 300}, {100, 500}},   // below the bottom
        {{-20, 10, 500, 300}, {0, 30}},       // above and left
        {{900, 700, 500, 300}, {780, 500}},   // beyond the corner
        {{600, 0, 1400, 900}, {0, 30}},       // larger: its top left corner is shown
    };
    for (const Case& c : cases) {
        const QRect kept = ui::keptInside(c.frame, available);
        EXPECT_EQ(kept.topLeft(), c.kept) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(kept.size(), c.frame.size());
    }
}

TEST(QtPlacement, TheSecondWindowsOfAMainWindowAtTheRightEdgeOpenOnTheScreen) {
    for (const viewer::ViewerParams* params : {&viewer::tolmarParams, &viewer::tolmar2Params}) {
        viewer::ViewerWindow window(*params);
        window.show();
        ui::QtForm& main = window.mainForm();
        const QRect available = main.screen()->availableGeometry();
        main.move(available.right() - main.frameGeometry().width() - 10, available.top() + 40);
        QApplication::processEvents();
        ASSERT_TRUE(available.contains(main.frameGeometry()));
        window.openNamedSheet(
            std::string(std::getenv("TOLMAR_SAMPLES")) +
            (params == &viewer::tolmarParams ? "/5238/523877.mem" : "/enlarged/523877_crater.mem"));

        main.action("drow")->trigger();
        const ui::QtForm* interval = window.services().form("Form3");
        ASSERT_NE(interval, nullptr);
        EXPECT_TRUE(available.contains(interval->frameGeometry()));
        EXPECT_EQ(interval->frameGeometry().top(), main.frameGeometry().top());

        window.logic().profileClick();
        QWidget* map = main.control("Picture1");
        QTest::mousePress(map, Qt::LeftButton, {}, {10, 100});
        QTest::mouseMove(map, {200, 100});
        QTest::mouseRelease(map, Qt::LeftButton, {}, {200, 100});
        ui::QtForm* section = window.services().form("Form2");
        ASSERT_NE(section, nullptr);
        EXPECT_TRUE(section->isVisible());
        EXPECT_TRUE(available.contains(section->frameGeometry()));
        QWidget* cancel = section->control("Command2");  // 取り消し, at the window's far right
        EXPECT_TRUE(available.contains(QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size())));
    }
}

}  // namespace
