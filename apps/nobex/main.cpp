#include <QApplication>
#include <QFont>

#include "convert/AllocatorSettings.h"
#include "enlarger/qt/EnlargerWindow.h"
#include "ui/qt/QtTranslations.h"
#include "ui/qt/WindowProgram.h"

int main(int argc, char** argv) {
    // Before any thread: the window converts the agency's downloads within the converter's bound.
    convert::setAllocatorForConversions();
    const ui::WindowProgram program = ui::startWindowProgram(
        argc, argv, "nobex",
        "Enlarges a 40 x 40 cell window of an elevation sheet into a 10 m sheet");
    const ui::InterfaceTranslations texts(ui::interfaceLanguage());
    QFont font = QApplication::font();
    font.setPointSize(8);  // the text boxes are sized for their longest texts at this size
    QApplication::setFont(font);
    enlarger::EnlargerWindow window;
    window.show();
    if (program.sheet) {
        window.openNamedSheet(*program.sheet);
    }
    return QApplication::exec();
}
