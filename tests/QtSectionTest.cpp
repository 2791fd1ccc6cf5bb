/*
 * Draws a section by dragging on the main window's map, then checks the section window's picture,
 * its ratio text and what closing it leaves behind. The drag goes through the map widget's own
 * mouse events, while the tool is chosen by calling the logic directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "viewer/qt/ViewerWindow.h"

namespace {

std::string textOf(ui::QtForm& form, const std::string& name) {
    return qobject_cast<QLineEdit*>(form.control(name))->text().toStdString();
}

void dragOnMap(viewer::ViewerWindow& window, QPoint from, QPoint to) {
    QWidget* map = window.mainForm().control("Picture1");
    QTest::mousePress(map, Qt::LeftButton, {}, from);
    QTest::mouseMove(map, to);
    QTest::mouseRelease(map, Qt::LeftButton, {}, to);
}

}  // namespace

TEST(QtSection, ADragOpensTheSectionWindowWhichClosingDiscards) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    window.logic().profileClick();
    dragOnMap(window, {10, 100}, {200, 100});

    ui::QtForm* section = window.services().form("Form2");
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(section->windowTitle().toStdString(), "断面図");
    EXPECT_EQ(textOf(*section, "Text1"), "鉛直水平比= 1");
    QImage painted = section->control("Picture1")->grab().toImage();
    // The colour changes between rows 249 and 250 of the first column: white above, blue from 250
    // on.
    EXPECT_EQ(painted.pixel(0, 250) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(painted.pixel(0, 249) & 0xFFFFFF, 0xFFFFFFu);

    qobject_cast<QPushButton*>(section->control("Command3"))->click();
    EXPECT_EQ(textOf(*section, "Text1"), "鉛直水平比= 1.5");

    section->close();
    QApplication::processEvents();
    EXPECT_EQ(window.services().form("Form2"), nullptr);
    EXPECT_EQ(window.logic().sectionPicture(), nullptr);

    // The tool is not chosen again: it stays active after the section window is closed.
    dragOnMap(window, {10, 100}, {200, 100});
    section = window.services().form("Form2");
    ASSERT_NE(section, nullptr);
    // The ratio raised from 1 to 1.5 in the closed window carries over to the new one.
    EXPECT_EQ(textOf(*section, "Text1"), "鉛直水平比= 1.5");
}
