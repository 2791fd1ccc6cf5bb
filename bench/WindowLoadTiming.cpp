// The time from the OK of the question "open this sheet?" to the end of the paint of the map
// widget that shows it, in the real main window (run it with QT_QPA_PLATFORM=offscreen where
// there is no display), beside the same load in process without a window.
// Usage: tolmar_window_timing [RUNS]   prints the median of each in milliseconds.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/ModalWait.h"
#include "ui/ScriptedWindow.h"
#include "viewer/Form1.h"
#include "viewer/ViewerLayout.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

const char* const kSheet = TOLMAR_SAMPLES "/5238/523877.mem";

class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// OK clicked to map painted, in milliseconds, for one load of the sample sheet.
double windowLoad(viewer::ViewerWindow& window, PaintCounter& mapPaints) {
    QElapsedTimer clock;
    int paintsAtOk = 0;
    fixture::whenShown<QFileDialog>([&](QFileDialog* dialog) {
        fixture::whenShown<QMessageBox>([&](QMessageBox* question) {
            paintsAtOk = mapPaints.paints;
            clock.start();
            question->button(QMessageBox::Ok)->click();
        });
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(kSheet);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    window.mainForm().action("fopen")->trigger();
    while (mapPaints.paints == paintsAtOk) {
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The same load without a window: reading, decoding and the tint map.
double inProcessLoad(viewer::Form1& form, ui::ScriptedWindow& scripted) {
    scripted.openDialogAnswers.push_back(kSheet);
    scripted.messageAnswers.push_back(ui::kOk);
    scripted.progressValues.clear();
    QElapsedTimer clock;
    clock.start();
    form.fopenClick();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    PaintCounter mapPaints;
    window.mainForm().control("Picture1")->installEventFilter(&mapPaints);

    ui::ScriptedWindow scripted({viewer::mainWindowLayout(viewer::tolmarParams)});
    viewer::Form1 form(viewer::tolmarParams, scripted);
    form.load();

    std::vector<double> windowTimes, inProcessTimes;
    windowLoad(window, mapPaints);  // the first load also builds the dialogs and fonts
    for (int run = 0; run < runs; ++run) {
        windowTimes.push_back(windowLoad(window, mapPaints));
        inProcessTimes.push_back(inProcessLoad(form, scripted));
    }
    std::printf("OK in the question to map painted (real window): %.2f ms\n", median(windowTimes));
    std::printf("the same load in process:                        %.2f ms\n",
                median(inProcessTimes));
    return 0;
}
