#include <QApplication>
#include <QFont>
#include <memory>

#include <QFileInfo>

#include "tools/screenshots/Driving.h"
#include "tools/screenshots/GisView.h"
#include "tools/screenshots/Scenes.h"
#include "viewer/qt/ViewerWindow.h"

namespace screenshots {

namespace {

constexpr QPoint kMainWindowAt{16, 16};
constexpr QPoint kReadoutPoint{182, 196};  // on the cone's north-east flank

// A plane through the cone's north-western flank, striking about north-north-east and dipping
// gently east, so its outcrop line wraps round the cone; the section runs west to east across the
// crater.
constexpr QPoint kReferencePoint{120, 200};
constexpr QPoint kStrikePoint{130, 170};
constexpr QPoint kDipSidePoint{150, 210};
constexpr int kDipDegrees = 10;
constexpr const char* kDipText = "10ﾟE";
constexpr QPoint kSectionStart{10, 244};
constexpr QPoint kSectionEnd{390, 252};

// A viewer as its program starts it (the application name and 8-point text of its main), with
// a sheet opened through the real file dialog and question.
std::unique_ptr<viewer::ViewerWindow> startViewer(const viewer::ViewerParams& params,
                                                  const char* program, const QString& sheet) {
    QApplication::setApplicationName(program);
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
    auto window = std::make_unique<viewer::ViewerWindow>(params);
    ui::QtForm& main = window->mainForm();
    showAt(&main, kMainWindowAt);
    // The question is the place name followed by the rest of its template.
    openSheet(main.action("fopen"), sheet, QString::fromUtf8(params.openQuestionText).remove("%1"));
    if (!main.action("drow")->isEnabled()) {
        fail("the sheet did not load: " + sheet);
    }
    return window;
}

// A drawing command, then the interval dialog: UP as often as asked, then OK.
void drawAtInterval(viewer::ViewerWindow& window, const char* command, int upClicks) {
    chooseMenuEntry(window.mainForm().action(command));
    ui::QtForm* dialog = window.services().form("Form3");
    if (!dialog) {
        fail("the interval dialog did not open");
    }
    for (int k = 0; k < upClicks; ++k) {
        clickButton(dialog->control("Command2"));
    }
    clickButton(dialog->control("Command3"));
}

}  // namespace

void tintMapScene(const SceneFiles& files) {
    auto window = startViewer(viewer::tolmarParams, "tolmar", files.sheet);
    ui::QtForm& main = window->mainForm();
    // From 2 m a colour step to 4, so the summit is no longer white.
    drawAtInterval(*window, "drow", 2);
    expectText(main.control("Text2"), " 1532ｍ以上は白色表示");
    hover(main.control("Picture1"), kReadoutPoint);
    capture({&main}, files.picture);
}

void contourMapScene(const SceneFiles& files) {
    auto window = startViewer(viewer::tolmarParams, "tolmar", files.sheet);
    ui::QtForm& main = window->mainForm();
    drawAtInterval(*window, "contour", 1);  // 20 m, the dialog's start, up to 40
    expectText(main.control("Text2"), "等高線間隔   40m");
    // The dialog again, as it comes up for the next drawing, so the picture shows it too.
    chooseMenuEntry(main.action("contour"));
    ui::QtForm* dialog = window->services().form("Form3");
    waitUntil([dialog] { return dialog->isVisible(); }, "the interval dialog");
    capture({&main, dialog}, files.picture);
}

void modelSheetsScene(const SceneFiles& files) {
    auto window = startViewer(viewer::tolmarParams, "tolmar", files.sheet);
    ui::QtForm& main = window->mainForm();
    drawAtInterval(*window, "model", 4);  // 20 m up to 100
    expectText(main.control("Text2"), "100ｍ間隔14枚必要です");
    capture({&main}, files.picture);
}

namespace {

// The guide's plane, traced with the outcrop tool on the tint map at 4 m a colour step.
void traceThePlane(viewer::ViewerWindow& window) {
    ui::QtForm& main = window.mainForm();
    QWidget* map = main.control("Picture1");
    drawAtInterval(window, "drow", 2);  // no white summit, so the whole trace shows

    chooseMenuEntry(main.action("outcorp"));
    // The reference point: the cross dragged there and released.
    drag(map, {{60, 330}, {80, 320}, kReferencePoint});
    // The strike: the line turns with the mouse, a click fixes it.
    for (QPoint at : {QPoint{140, 290}, QPoint{120, 260}, kStrikePoint}) {
        hover(map, at);
    }
    leftClick(map, kStrikePoint);
    // The dip direction: a click on the side the plane dips to.
    leftClick(map, kDipSidePoint);
    // The dip: the left button held and moved down from row 50 (0°) towards row 140 (90°).
    drag(map, {{30, 50}, {30, 55}, {30, 50 + kDipDegrees}});
    expectText(main.control("Text11"), kDipText);
}

}  // namespace

// Drags the guide's section line across the map, exaggerates the section twice and captures the
// main window with the section beside it.
void captureSectionBeside(viewer::ViewerWindow& window, const SceneFiles& files) {
    ui::QtForm& main = window.mainForm();
    chooseMenuEntry(main.action("profile"));
    drag(main.control("Picture1"), {kSectionStart, (kSectionStart + kSectionEnd) / 2, kSectionEnd});
    ui::QtForm* section = window.services().form("Form2");
    if (!section) {
        fail("the cross-section window did not open");
    }
    placeBeside(section, &main);
    clickButton(section->control("Command3"));  // 強調 twice: 1 to 2
    clickButton(section->control("Command3"));
    expectText(section->control("Text1"), "鉛直水平比= 2");
    capture({&main, section}, files.picture);
}

void outcropSectionScene(const SceneFiles& files) {
    auto window = startViewer(viewer::tolmarParams, "tolmar", files.sheet);
    traceThePlane(*window);

    captureSectionBeside(*window, files);
}

void bedSequenceScene(const SceneFiles& files) {
    auto window = startViewer(viewer::tolmarParams, "tolmar", files.sheet);
    traceThePlane(*window);

    // 処理 → 地層: the thicknesses typed into the dialog, then laid upward from the plane.
    whenModal([](QWidget* dialog) {
        answerInputBox(dialog, "20, 35, 50");
        whenModal(
            [](QWidget* question) { answerQuestion(question, "面から下へ)", QMessageBox::Yes); });
    });
    chooseMenuEntry(window->mainForm().action("beds"));

    captureSectionBeside(*window, files);
}

void enlargedSheetScene(const SceneFiles& files) {
    auto window = startViewer(viewer::tolmar2Params, "tolmar2", files.sheet);
    ui::QtForm& main = window->mainForm();
    drawAtInterval(*window, "contour", 1);
    expectText(main.control("Text2"), "等高線間隔   40m");
    hover(main.control("Picture1"), {200, 200});
    capture({&main}, files.picture);
}

void gisViewScene(const SceneFiles& files) {
    auto window = startViewer(viewer::tolmarParams, "tolmar", files.sheet);
    ui::QtForm& main = window->mainForm();
    traceThePlane(*window);
    // The map through ファイル → BMPで保存, the trace through its new entry beside it.
    const QString folder = QFileInfo(files.picture).absolutePath();
    const QString picture = folder + "/gotemba-trace.bmp";
    const QString trace = folder + "/gotemba-trace.geojson";
    whenModal([picture](QWidget* dialog) {
        typePathAndReturn(dialog, picture);
        whenModal([](QWidget* question) {
            answerQuestion(question, "を保存してよろしいか？", QMessageBox::Ok);
        });
    });
    chooseMenuEntry(main.action("savefile"));
    whenModal([trace](QWidget* dialog) { typePathAndReturn(dialog, trace); });
    chooseMenuEntry(main.action("savetrace"));
    main.hide();

    GisView view(picture, trace);
    showAt(&view, kMainWindowAt);
    capture({&view}, files.picture);
}

}  // namespace screenshots
