#include <QApplication>
#include <QFont>

#include "EnlargerWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("nobex");
    QFont font = QApplication::font();
    font.setPointSize(9);  // the layout is measured for 9-point text
    QApplication::setFont(font);
    enlarger::EnlargerWindow window;
    window.show();
    return QApplication::exec();
}
