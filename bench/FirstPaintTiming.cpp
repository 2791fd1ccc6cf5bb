// A process that starts as `tolmar SHEET` starts and ends once its map has been painted the first
// time; with --minimal, the least Qt program that shows a window, ending once that window has
// been painted. bench/first-paint.sh times both whole processes.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstring>

#include "apps/ViewerMain.h"

namespace {

// Ends the program once the widget named Picture1, the map, has been painted.
class FirstMapPaint : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == "Picture1") {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

void watchTheMap() {
    qApp->installEventFilter(new FirstMapPaint);
}
Q_COREAPP_STARTUP_FUNCTION(watchTheMap)

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--minimal") == 0) {
        QApplication application(argc, argv);
        QWidget map;
        map.setObjectName("Picture1");
        map.resize(800, 600);
        map.show();
        return QApplication::exec();
    }
    return runViewer(argc, argv, "tolmar", "Viewer of 50 m digital elevation sheets",
                     viewer::tolmarParams);
}
