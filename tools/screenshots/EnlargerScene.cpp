#include <QApplication>
#include <QFileInfo>
#include <QFont>

#include "enlarger/qt/EnlargerWindow.h"
#include "tools/screenshots/Driving.h"
#include "tools/screenshots/Scenes.h"

namespace screenshots {

namespace {

constexpr QPoint kWindowAt{16, 16};
// The corner of the 40 x 40 cell window on the overview (one pixel a cell): the summit crater.
constexpr QPoint kCraterCorner{54, 104};

}  // namespace

void enlargerScene(const SceneFiles& files) {
    // As nobex's main starts it: its name and the 8-point text its boxes are sized for.
    QApplication::setApplicationName("nobex");
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    enlarger::EnlargerWindow window;
    ui::QtForm& main = window.mainForm();
    showAt(&main, kWindowAt);
    openSheet(main.action("fopen"), files.sheet, "を開いてよろしいか？");

    // 描画 with 4 m a colour step instead of the 3 of a load, so the summit is not white.
    whenModal([](QWidget* box) { answerInputBox(box, "4"); });
    chooseMenuEntry(main.action("drow"));
    expectText(main.control("Text2"), " 1532ｍ以上は白色表示");

    clickButton(main.control("Command1"));
    whenModal([&files](QWidget* dialog) { typePathAndReturn(dialog, files.saveAs); });
    drag(main.control("Picture1"),
         {kCraterCorner + QPoint(-30, -40), kCraterCorner + QPoint(-15, -20), kCraterCorner});
    waitUntil([&files] { return QFileInfo::exists(files.saveAs); }, "the enlarged sheet");
    capture({&main}, files.picture);
}

}  // namespace screenshots
