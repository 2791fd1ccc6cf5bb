#include <QApplication>
#include <QFont>

#include "enlarger/qt/EnlargerWindow.h"
#include "sheet/AtomicFile.h"
#include "ui/qt/CommandLine.h"
#include "ui/qt/QtTranslations.h"

int main(int argc, char** argv) {
    sheet::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName("nobex");
    const std::optional<std::string> sheet = ui::sheetFromCommandLine(
        app, "Enlarges a 40 x 40 cell window of an elevation sheet into a 10 m sheet");
    const ui::InterfaceTranslations texts(ui::interfaceLanguage());
    QFont font = QApplication::font();
    font.setPointSize(8);  // the text boxes are sized for their longest texts at this size
    QApplication::setFont(font);
    enlarger::EnlargerWindow window;
    window.show();
    if (sheet) {
        window.openNamedSheet(*sheet);
    }
    return QApplication::exec();
}
