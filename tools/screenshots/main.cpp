/*
 * Runs one named scene per process, so each picture starts from a fresh application. The scene
 * drives its own event loops and main never calls exec(); a scene that fails ends the process
 * inside fail(), so returning from it means success.
 */
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <cstdio>
#include <map>
#include <string>

#include "tools/screenshots/Driving.h"
#include "tools/screenshots/Scenes.h"

namespace {

// The keys are the SCENE words listed in usage(); main also tests "nobex" by name.
const std::map<std::string, void (*)(const screenshots::SceneFiles&)> kScenes = {
    {"tint", screenshots::tintMapScene},      {"contour", screenshots::contourMapScene},
    {"model", screenshots::modelSheetsScene}, {"section", screenshots::outcropSectionScene},
    {"nobex", screenshots::enlargerScene},    {"tolmar2", screenshots::enlargedSheetScene},
    {"gis", screenshots::gisViewScene},       {"beds", screenshots::bedSequenceScene},
};

int usage() {
    std::fputs(
        "usage: tolmar_screenshots SCENE SHEET PICTURE.png [ENLARGED.mem]\n"
        "  tint, contour, model, section: tolmar opens SHEET and draws\n"
        "  nobex: enlarges a window of SHEET and writes it to ENLARGED.mem\n"
        "  tolmar2: opens the enlarged SHEET\n"
        "  gis: traces a plane on SHEET, saves map and trace, shows both placed by their "
        "coordinates\n"
        "  beds: traces a plane on SHEET, lays a sequence of beds on it, draws a section\n"
        "Needs an X display with a window manager (tools/screenshots.sh provides both).\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 3) {
        return usage();
    }
    auto scene = kScenes.find(args[0].toStdString());
    // Only nobex takes an output sheet: with three arguments it gives true != false, and tint with
    // four gives false != true, so both get the usage text.
    if (scene == kScenes.end() || (scene->first == "nobex") != (args.size() == 4)) {
        return usage();
    }
    // Steady pictures: no blinking text cursor, and the real pointer off the windows, where it
    // sends them no events of its own.
    QApplication::setCursorFlashTime(0);
    QCursor::setPos(QApplication::primaryScreen()->geometry().bottomRight());
    // Must come before the scene, whose event loops are what let the timer fire.
    screenshots::startWatchdog(60);
    // value(3) yields an empty string when there is no fourth argument, where args[3] would be out
    // of range.
    scene->second({args[1], args[2], args.value(3)});
    return 0;
}
