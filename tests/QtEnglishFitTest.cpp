/*
 * Measures translated English texts against the room their buttons and boxes leave at 8 points.
 * The fixture sets the application font and holds the English translations for as long as a test
 * runs. Each test then shows a real window, opens a sample sheet and checks the texts its controls
 * hold. After that it writes longer texts into the boxes through the window's services and
 * measures each where it landed. Both tests read the samples folder from the environment variable
 * TOLMAR_SAMPLES, so it must be set.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTest>
#include <initializer_list>
#include <string>
#include <string_view>

#include "enlarger/qt/EnlargerWindow.h"
#include "ui/qt/QtTranslations.h"
#include "viewer/qt/ViewerWindow.h"
#include "wording/Translation.h"

// The English texts fit their buttons and boxes at the 8-point text the programs' mains set: a
// text wider than the room its control leaves for it is cut off on the screen.
namespace {

// The width a control leaves for its text: a button's contents, or a box's line within its frame
// and the two pixels the box keeps at either side.
int roomFor(QWidget* control) {
    // Only push buttons and line edits may be passed: whatever is not a button is taken for a line
    // edit, and the cast result is used unchecked.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()
            ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
            .width();
    }
    auto* box = qobject_cast<QLineEdit*>(control);
    QStyleOptionFrame option;
    option.initFrom(box);
    // initFrom leaves the line width at zero, so it is set here; without it the frame would be
    // counted as room for text. With a 2-pixel frame, a style that takes just that width off each
    // side leaves a 100-pixel box 96, and the 4 taken below make it 92.
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - 4;
}

QString textOf(QWidget* control) {
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return button->text();
    }
    return qobject_cast<QLineEdit*>(control)->text();
}

// Measures the text the control holds now, in the control's own font, so set the text first. A
// text exactly as wide as the room passes, and a failure doesn't stop the test, so one run can
// report several texts.
void expectFits(QWidget* control, const QString& where) {
    const QString text = textOf(control);
    const int needed = control->fontMetrics().horizontalAdvance(text);
    EXPECT_LE(needed, roomFor(control))
        << where.toStdString() << " \"" << text.toStdString() << "\" needs " << needed;
}

// Every button and box of a window (not of the windows it owns) with the texts it has now.
void expectAllFit(ui::QtForm& form, const char* program) {
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // findChildren descends into owned windows too, whose controls report a different window()
        // and are skipped here. It also returns hidden controls, so those are measured as well.
        if (control->window() == &form &&
            (qobject_cast<QPushButton*>(control) || qobject_cast<QLineEdit*>(control))) {
            expectFits(control,
                       QString("%1 %2.%3").arg(program, form.objectName(), control->objectName()));
        }
    }
}

// Looks the Japanese text up in its context, then puts the values in place of %1, %2 and so on.
// Leading blanks in a value, as in " 400", count towards the measured width.
std::string english(const char* context, const char* japanese,
                    std::initializer_list<std::string_view> values) {
    return wording::fill(wording::translate(context, japanese), values);
}

class QtEnglishFit : public ::testing::Test {
  protected:
    // Members are initialised before this body runs, so font_ already holds the font from before
    // the change to 8 points.
    QtEnglishFit() {
        QFont font = QApplication::font();
        font.setPointSize(8);
        QApplication::setFont(font);
    }
    // The font belongs to the whole application, so it is put back for tests that run later in the
    // same process.
    ~QtEnglishFit() override { QApplication::setFont(font_); }

    const QFont font_ = QApplication::font();
    const ui::InterfaceTranslations english_{ui::InterfaceLanguage::english};
};

}  // namespace

TEST_F(QtEnglishFit, TheViewersCaptionsReadoutsAndLegendsFitAtTheirWidest) {
    for (const viewer::ViewerParams* params : {&viewer::tolmarParams, &viewer::tolmar2Params}) {
        const char* program = params == &viewer::tolmarParams ? "tolmar" : "tolmar2";
        viewer::ViewerWindow window(*params);
        window.show();
        ui::QtForm& main = window.mainForm();
        window.openNamedSheet(
            std::string(std::getenv("TOLMAR_SAMPLES")) +
            (params == &viewer::tolmarParams ? "/5238/523877.mem" : "/enlarged/523877_slope.mem"));
        // The profile mode has to be on before the drag across the map; the section window, Form2,
        // is looked up right after the release.
        window.logic().profileClick();
        QWidget* map = main.control("Picture1");
        QTest::mousePress(map, Qt::LeftButton, {}, {10, 100});
        QTest::mouseMove(map, {200, 100});
        QTest::mouseRelease(map, Qt::LeftButton, {}, {200, 100});
        ui::QtForm* section = window.services().form("Form2");
        ASSERT_NE(section, nullptr) << program;
        main.action("drow")->trigger();
        ui::QtForm* interval = window.services().form("Form3");
        ASSERT_NE(interval, nullptr) << program;
        main.action("geomap")->trigger();
        ui::QtForm* geoMap = window.services().form("Form5");
        ASSERT_NE(geoMap, nullptr) << program;
        expectAllFit(main, program);
        expectAllFit(*section, program);
        expectAllFit(*interval, program);
        expectAllFit(*geoMap, program);

        // What the programs write into their boxes, at the widest it gets.
        const std::pair<const char*, std::string> written[] = {
            {"Text2", english("viewer", "%1ｍ以上は白色表示", {" 3830"})},  // 10 m a step
            {"Text2", english("viewer", "等高線間隔  %1m", {" 400"})},
            {"Text2", english("viewer", "%1ｍ間隔%2枚必要です", {"10", "194"})},
            {"Text3", english("viewer", "最大%1m", {"3776"})},
            {"Text4", english("viewer", "最小%1m", {"-1"})},
            {"Text12", english("viewer", "マウスをドラッグして断面の始点・終点を決定", {})},
            {"Text12", english("viewer", "マウスをドラッグして基準点を選んでください", {})},
            {"Text12", english("viewer", "マウスを移動させて走向を決めてからクリック", {})},
            {"Text12", english("viewer", "傾斜方向をクリックしてください", {})},
            {"Text12", english("viewer", "マウスの左ボタンを押しながら上下して傾斜角を決定", {})},
            {"Text12", english("viewer", "面上の%1点目をクリックしてください", {"3"})},
            {"Text11", english("viewer", "水平", {})},
            {"Form2.Text1", english("viewer", "鉛直水平比=%1", {" 5.5"})},
            {"Form2.Text2", english("viewer", "視傾斜%1ﾟ", {"90"})},
            {"Form5.Text1", english("viewer", "%1の基底の深度 %2m", {"Conglomerate", "-1234.5"})},
        };
        // Several entries share a box, so each text is measured before the next one replaces it.
        for (const auto& [control, text] : written) {
            window.services().setText(control, text);
            const std::string name = control;
            // A name with a form prefix belongs to that window, and a bare one to the main window.
            // The prefix is six characters long, so "Form5.Text1" is looked up as "Text1" on
            // geoMap.
            ui::QtForm* form = name.starts_with("Form2.")   ? section
                               : name.starts_with("Form5.") ? geoMap
                                                            : &main;
            expectFits(form->control(name.starts_with("Form") ? name.substr(6) : name),
                       QString("%1 %2").arg(program, control));
        }
    }
}

TEST_F(QtEnglishFit, NobexsCaptionsAndLegendsFitAtTheirWidest) {
    enlarger::EnlargerWindow window;
    window.show();
    window.openNamedSheet(std::string(std::getenv("TOLMAR_SAMPLES")) + "/5238/523877.mem");
    ui::QtForm& main = window.mainForm();
    expectAllFit(main, "nobex");
    const std::pair<const char*, std::string> written[] = {
        {"Text2", english("enlarger", "%1ｍ以上は白色表示", {" 19150"})},  // 50 m a step
        {"Text3", english("enlarger", "最大%1m", {"3776"})},
        {"Text4", english("enlarger", "最小%1m", {"-1"})},
    };
    // The names here carry no form prefix, so each is looked up on the main window directly.
    for (const auto& [control, text] : written) {
        window.services().setText(control, text);
        expectFits(main.control(control), QString("nobex %1").arg(control));
    }
}
