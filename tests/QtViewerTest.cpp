/*
 * Drives the viewer window through its menus, buttons and modal dialogs, and compares what the
 * widgets show with the state and map held by the logic. A modal dialog holds up the call that
 * opens it, so each test sets up its answers first and triggers the action after; once the trigger
 * returns, the dialogs are over and the results can be read. Most tests load a sheet this way,
 * while the one for the beds fills in the elevations itself.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "support/ModalScript.h"
#include "viewer/qt/ViewerWindow.h"

using fixture::whenModal;

namespace {

// The name must be that of a line edit, as the result of the cast is used unchecked.
std::string textOf(ui::QtForm& form, const std::string& name) {
    return qobject_cast<QLineEdit*>(form.control(name))->text().toStdString();
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    // Returning false passes the event on, so the watched widget still paints as usual and is only
    // counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

}  // namespace

TEST(QtViewer, OpensASampleSheetThroughTheRealDialogsAndRedrawsFromTheIntervalDialog) {
    const char* samples = std::getenv("TOLMAR_SAMPLES");
    ASSERT_NE(samples, nullptr);
    const QString sheet = QString(samples) + "/5238/523877.mem";

    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    ui::QtForm& main = window.mainForm();
    EXPECT_EQ(main.windowTitle().toStdString(), "tolmar(国土地理院数値地図用)");
    EXPECT_EQ(main.control("Picture1")->geometry(), QRect(8, 56, 406, 422));
    EXPECT_EQ(main.control("Command3")->geometry(), QRect(464, 400, 25, 25));
    EXPECT_TRUE(main.action("fopen")->isEnabled());
    EXPECT_TRUE(main.action("exit")->isEnabled());
    EXPECT_FALSE(main.action("drow")->isEnabled());
    EXPECT_FALSE(main.action("shot")->isEnabled());
    EXPECT_TRUE(main.control("Command2")->isHidden());

    // The answers are nested in the order the dialogs appear: the file dialog first, then the
    // question whether to open the sheet. The inner one is set up before the Return key that leads
    // to it.
    whenModal([sheet](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(sheet);
        whenModal([](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), "御殿場を開いてよろしいか？");
            EXPECT_EQ(box->windowTitle().toStdString(), "確認");
            box->button(QMessageBox::Ok)->click();
        });
        QTest::keyClick(edit, Qt::Key_Return);
    });
    main.action("fopen")->trigger();

    EXPECT_EQ(textOf(main, "Text1"), "御殿場");
    EXPECT_EQ(textOf(main, "Text2"), " 766ｍ以上は白色表示");
    // Six bytes are the two characters of 最大, three bytes each in UTF-8; the figures after them
    // are left unchecked.
    EXPECT_EQ(textOf(main, "Text3").substr(0, 6), "最大");
    EXPECT_TRUE(main.action("drow")->isEnabled());
    EXPECT_FALSE(main.control("Command2")->isHidden());
    EXPECT_TRUE(main.control("ProgressBar1")->isHidden());

    // What the widget paints is the logic's map, pixel for pixel.
    QImage painted = main.control("Picture1")->grab().toImage();
    // The points include the first and last corner of the 400 by 400 square and one below it, at
    // row 412, still inside the control's 422 rows.
    const ui::Canvas& map = window.logic().map();
    for (auto [x, y] : {std::pair{0, 0}, {123, 45}, {399, 399}, {300, 412}}) {
        EXPECT_EQ(painted.pixel(x, y) & 0xFFFFFF, map.pixel(x, y)) << x << "," << y;
    }

    main.action("drow")->trigger();
    ui::QtForm* dialog = window.services().form("Form3");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "標高間隔");
    // The dialog's frame starts where the main window's frame ends, so the two stand side by side.
    EXPECT_EQ(dialog->frameGeometry().left(),
              main.frameGeometry().left() + main.frameGeometry().width());
    EXPECT_EQ(textOf(*dialog, "Text1"), "2");
    qobject_cast<QPushButton*>(dialog->control("Command2"))->click();
    EXPECT_EQ(textOf(*dialog, "Text1"), "3");
    // This button both applies the interval and closes the dialog, as the checks below show.
    qobject_cast<QPushButton*>(dialog->control("Command3"))->click();
    QApplication::processEvents();
    EXPECT_EQ(window.services().form("Form3"), nullptr);
    // The limit grows with the interval: 766 at 2 and 1149 at 3, which is 383 times the interval
    // in both cases.
    EXPECT_EQ(textOf(main, "Text2"), " 1149ｍ以上は白色表示");
}

// The bar is shown and hidden within the load, with no event loop between: every paint it gets
// there is one forced in the middle of the drawing. A load of a few milliseconds needs none; the
// value is still set, for whenever the bar is painted.
TEST(QtViewer, ALoadSetsItsProgressWithoutPaintingTheBarAtEveryStep) {
    const QString samples = std::getenv("TOLMAR_SAMPLES");
    // Each viewer gets a sheet of its own kind, an enlarged one for tolmar2.
    const std::pair<const viewer::ViewerParams*, QString> viewers[] = {
        {&viewer::tolmarParams, samples + "/5238/523877.mem"},
        {&viewer::tolmar2Params, samples + "/enlarged/523877_crater.mem"},
    };
    for (const auto& [params, sheet] : viewers) {
        viewer::ViewerWindow window(*params);
        window.show();
        ui::QtForm& main = window.mainForm();
        auto* bar = qobject_cast<QProgressBar*>(main.control("ProgressBar1"));
        ASSERT_NE(bar, nullptr);
        // Declared after the window, so it is destroyed first; Qt drops a destroyed object from
        // the filters of the widgets it watched.
        PaintCounter counter;
        bar->installEventFilter(&counter);
        fixture::answerFileDialog(sheet, nullptr, [] {
            whenModal([](QWidget* question) {
                qobject_cast<QMessageBox*>(question)->button(QMessageBox::Ok)->click();
            });
        });
        main.action("fopen")->trigger();

        // Without a completed load the low paint count below would prove nothing, so the sheet's
        // name is checked first.
        ASSERT_EQ(textOf(main, "Text1"), "御殿場") << params->mainCaption;
        EXPECT_LE(counter.paints, 2) << params->mainCaption;
        EXPECT_EQ(bar->value(), 200) << params->mainCaption;
        // The value stays at 200 although the bar is hidden again once the load is over.
        EXPECT_TRUE(bar->isHidden()) << params->mainCaption;
    }
}

TEST(QtViewer, AFailureThatEscapesAHandlerIsShownAndTheSheetStays) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    ui::QtForm& main = window.mainForm();
    fixture::answerFileDialog(
        QString(std::getenv("TOLMAR_SAMPLES")) + "/5238/523877.mem", nullptr, [] {
            whenModal([](QWidget* question) {
                qobject_cast<QMessageBox*>(question)->button(QMessageBox::Ok)->click();
            });
        });
    main.action("fopen")->trigger();
    ASSERT_EQ(textOf(main, "Text1"), "御殿場");
    // Kept as the map stood before the failure, to compare with the map after it.
    const ui::Canvas before = window.logic().map();

    std::string shown;
    // The text is carried out through a reference, so the variable has to live until the box has
    // been answered.
    whenModal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    // The exception is thrown inside the handler and has to be caught by runHandler: it must turn
    // into a message box and not reach the test, which would fail on it.
    window.services().runHandler([] { throw std::runtime_error("メモリが足りません"); });

    EXPECT_EQ(shown, "メモリが足りません");
    EXPECT_EQ(textOf(main, "Text1"), "御殿場");
    EXPECT_TRUE(window.logic().map() == before);
    EXPECT_TRUE(main.isVisible());
}

// Its place among the saves: QtDesktop's test of the file menu's order.
TEST(QtViewer, TheTraceSaveIsDisabledUntilATrace) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    QAction* saveTrace = window.mainForm().action("savetrace");
    ASSERT_NE(saveTrace, nullptr);
    EXPECT_EQ(saveTrace->text().toStdString(), "露頭線をGeoJSONで保存");
    EXPECT_FALSE(saveTrace->isEnabled());
}

TEST(QtViewer, ProcessGainsBedsAndThreePointsAfterItsOwnEntries) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    ui::QtForm& main = window.mainForm();
    QAction* outcrop = main.action("outcorp");
    QAction* beds = main.action("beds");
    QAction* threePoint = main.action("threepoint");
    ASSERT_NE(beds, nullptr);
    ASSERT_NE(threePoint, nullptr);
    EXPECT_EQ(beds->text().toStdString(), "地層");
    EXPECT_EQ(threePoint->text().toStdString(), "三点法");
    EXPECT_FALSE(beds->isEnabled());  // until a trace
    QWidget* menu = nullptr;
    // An action can belong to several objects, so the first one that is a menu is taken.
    for (QObject* owner : outcrop->associatedObjects()) {
        menu = menu ? menu : qobject_cast<QMenu*>(owner);
    }
    ASSERT_NE(menu, nullptr);
    QList<QAction*> entries = menu->actions();
    // Positions are compared with each other and not with fixed numbers, so entries added ahead of
    // these do not disturb the test. The order asked for is profile, outcrop, beds, three points,
    // with nothing in between.
    EXPECT_EQ(entries.indexOf(outcrop), entries.indexOf(main.action("profile")) + 1);
    EXPECT_EQ(entries.indexOf(beds), entries.indexOf(outcrop) + 1);
    EXPECT_EQ(entries.indexOf(threePoint), entries.indexOf(beds) + 1);
}

// 地層 through the real dialogs: the thicknesses typed into the input box, yes to lay them up;
// 取り消し then puts the window's map back.
TEST(QtViewer, BedsAreLaidThroughTheRealDialogsAndCancelled) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    // A reference to the window's own state: what is written here is what the logic works on, with
    // no sheet file opened.
    viewer::ViewerState& s = window.logic().state();
    // An even slope in place of a sheet, with indices counted from 1. The height depends on i
    // alone, from 205 at i = 1 to 1200 at i = 200, and is the same for every j.
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.elevation.set(i, j, static_cast<std::int16_t>(200 + 5 * i));
        }
    }
    s.refX = 200;
    s.refY = 100;
    s.dipAngle = 20;
    s.dipAzimuth = 1.57075;
    // Called directly in place of tracing with the mouse. It comes after the elevations and the
    // plane's values are set, and it leaves the beds action enabled.
    window.logic().flatf();
    // Taken after flatf and before the beds, so it is the map that the cancel at the end has to
    // bring back.
    const ui::Canvas traced = window.logic().map();
    ASSERT_TRUE(window.mainForm().action("beds")->isEnabled());

    std::string question;
    whenModal([&question](QWidget* modal) {
        auto* input = modal->findChild<QLineEdit*>();
        ASSERT_NE(input, nullptr);
        input->setText("100, 150, 200");
        QTest::keyClick(input, Qt::Key_Return);
        // Setting this up after the Return key is still in time: the code that opened the input
        // box goes on to its question only when this handler has returned.
        whenModal([&question](QWidget* box) {
            auto* message = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(message, nullptr);
            question = message->text().toStdString();
            message->button(QMessageBox::Yes)->click();
        });
    });
    window.mainForm().action("beds")->trigger();
    EXPECT_EQ(question, "面から上へ重ねますか? (いいえ: 面から下へ)");
    // The typed text is split at the commas and keeps its order, giving three numbers.
    EXPECT_EQ(window.logic().beds().sequence().thicknesses, (std::vector<double>{100, 150, 200}));
    // Shows that the beds changed the map; otherwise the comparison after the cancel would hold
    // even if the cancel did nothing.
    EXPECT_FALSE(window.logic().map() == traced);

    qobject_cast<QPushButton*>(window.mainForm().control("Command1"))->click();
    // The cancel takes off the beds only and goes back to the map as flatf left it.
    EXPECT_TRUE(window.logic().map() == traced);
}
