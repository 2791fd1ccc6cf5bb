#pragma once

#include <QApplication>
#include <QFont>

#include "sheet/AtomicFile.h"
#include "ui/qt/CommandLine.h"
#include "ui/qt/QtTranslations.h"
#include "viewer/qt/ViewerWindow.h"

// Both viewers start the same way; only the parameter record differs.
inline int runViewer(int argc, char** argv, const char* name, const char* description,
                     const viewer::ViewerParams& params) {
    sheet::ignoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(name);
    const std::optional<std::string> sheet = ui::sheetFromCommandLine(app, description);
    const ui::InterfaceTranslations texts(ui::interfaceLanguage());
    QFont font = QApplication::font();
    font.setPointSize(8);  // the text boxes are sized for their longest texts at this size
    QApplication::setFont(font);
    viewer::ViewerWindow window(params);
    window.show();
    if (sheet) {
        window.openNamedSheet(*sheet);
    }
    return QApplication::exec();
}
