#include <QApplication>
#include <QFont>

#include "AtomicFile.h"
#include "EnlargerWindow.h"

int main(int argc, char** argv) {
    sheet::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName("nobex");
    QFont font = QApplication::font();
    font.setPointSize(8);  // the text boxes are sized for their longest texts at this size
    QApplication::setFont(font);
    enlarger::EnlargerWindow window;
    window.show();
    return QApplication::exec();
}
