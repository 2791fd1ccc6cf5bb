/*
 * Takes the enlarger window through one whole job in its own Japanese: open a sheet, change the
 * interval, drag out a window and save the enlargement. Each modal dialog is answered by a handler
 * set up before the call that raises it, and the state left by one step is what the next step
 * needs. At the end the test compares the screen with the logic behind it, and the written file
 * with the source sheet.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "enlarger/qt/EnlargerWindow.h"
#include "sheet/SheetRecords.h"
#include "support/ModalScript.h"
#include "support/SheetFixture.h"

using fixture::answerFileDialog;
using fixture::whenModal;

namespace {

std::string textOf(ui::QtForm& form, const std::string& name) {
    // Reads line edits only. Any other kind of control would give a null cast, which is used
    // unchecked.
    return qobject_cast<QLineEdit*>(form.control(name))->text().toStdString();
}

}  // namespace

TEST(QtEnlarger, OpensASampleEnlargesAWindowAndWritesItThroughTheRealDialogs) {
    const char* samples = std::getenv("TOLMAR_SAMPLES");
    // The sample folder is required here, with no fallback to the current directory, so an unset
    // variable stops the test before any path is built from it.
    ASSERT_NE(samples, nullptr);
    const QString sheet = QString(samples) + "/5238/523877.mem";
    const auto target = fixture::freshFolder("out") / "enlarged.mem";

    enlarger::EnlargerWindow window;
    window.show();
    ui::QtForm& main = window.mainForm();
    // The layout is compared in exact pixels, since the mouse positions and pixel checks further
    // down are given in these widgets' own coordinates.
    EXPECT_EQ(main.windowTitle().toStdString(), "Form1");
    EXPECT_EQ(main.control("Picture1")->geometry(), QRect(8, 80, 238, 238));
    EXPECT_EQ(main.control("Picture2")->geometry(), QRect(256, 80, 249, 241));
    EXPECT_EQ(qobject_cast<QPushButton*>(main.control("Command1"))->text().toStdString(), "nobex");
    ASSERT_NE(main.action("drow"), nullptr);
    EXPECT_EQ(main.action("drow")->menu(), nullptr);  // the menu title is the command itself
    EXPECT_TRUE(main.action("savefile")->isEnabled());

    answerFileDialog(sheet, nullptr, [] {
        whenModal([](QWidget* question) {
            // whenModal hands over whatever modal widget is up, so the cast also checks that it is
            // the expected kind of dialog.
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), "御殿場を開いてよろしいか？");
            box->button(QMessageBox::Ok)->click();
        });
    });
    main.action("fopen")->trigger();
    EXPECT_EQ(textOf(main, "Text1"), "御殿場");
    EXPECT_EQ(textOf(main, "Text2"), " 1149ｍ以上は白色表示");

    // Has to be in place before the draw command, which returns only when the interval has been
    // entered. The 5 m given here raises the white limit from 1149 to 1915, or from 3 × 383 to 5 ×
    // 383.
    whenModal([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->labelText().toStdString(), "間隔     [m]");
        input->setTextValue("5");
        input->accept();
    });
    main.action("drow")->trigger();
    EXPECT_EQ(textOf(main, "Text2"), " 1915ｍ以上は白色表示");

    QWidget* overview = main.control("Picture1");
    qobject_cast<QPushButton*>(main.control("Command1"))->click();
    // The drag starts at (20, 30) but ends at (40, 50), and the proposed name must carry 40_50:
    // the window follows the pointer and its last position counts.
    QTest::mousePress(overview, Qt::LeftButton, {}, QPoint(20, 30));
    QTest::mouseMove(overview, QPoint(40, 50));
    std::string proposed;
    // The second argument receives the name the dialog proposed before the target path replaces
    // it. This goes before the release, which is what opens the dialog.
    answerFileDialog(QString::fromStdString(target.string()), &proposed);
    QTest::mouseRelease(overview, Qt::LeftButton, {}, QPoint(40, 50));

    EXPECT_EQ(proposed, "523877_40_50.mem");
    const enlarger::EnlargerState& s = window.logic().state();
    EXPECT_EQ(textOf(main, "Text5"), std::to_string(s.enlargedGrid.at(1, 1)));
    ASSERT_TRUE(std::filesystem::exists(target));
    // The header record is carried over unchanged from the source sheet into the enlarged one.
    EXPECT_EQ(sheet::readSheetRecords(target)[0], sheet::readHeaderRecord(sheet.toStdString()));

    // What the widgets paint is the logic's pictures, pixel for pixel, the outline included.
    QImage overviewPainted = overview->grab().toImage();
    QImage previewPainted = main.control("Picture2")->grab().toImage();
    for (auto [x, y] : {std::pair{40, 50}, {41, 51}, {79, 89}, {150, 150}}) {
        // A QImage pixel includes an alpha byte at the top; the mask leaves the red, green and
        // blue that the logic's picture is compared by. For a window 40 pixels wide and high
        // placed at (40, 50), the far corner is (79, 89), as 40 + 39 and 50 + 39. The other points
        // lie just inside the first corner and well outside the window.
        EXPECT_EQ(overviewPainted.pixel(x, y) & 0xFFFFFF, window.logic().overview().pixel(x, y))
            << x << "," << y;
    }
    for (auto [x, y] : {std::pair{1, 1}, {100, 100}, {200, 200}, {230, 230}}) {
        EXPECT_EQ(previewPainted.pixel(x, y) & 0xFFFFFF, window.logic().preview().pixel(x, y))
            << x << "," << y;
    }
}
