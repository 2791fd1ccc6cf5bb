#pragma once

#include <QApplication>
#include <QFont>

#include "convert/AllocatorSettings.h"
#include "ui/qt/QtTranslations.h"
#include "ui/qt/WindowProgram.h"
#include "viewer/qt/ViewerWindow.h"

// Both viewers start the same way; only the parameter record differs.
inline int runViewer(int argc, char** argv, const char* name, const char* description,
                     const viewer::ViewerParams& params) {
    // Before any thread: the window converts the agency's downloads within the converter's bound.
    convert::setAllocatorForConversions();
    const ui::WindowProgram program = ui::startWindowProgram(argc, argv, name, description);
    const ui::InterfaceTranslations texts(ui::interfaceLanguage());
    QFont font = QApplication::font();
    font.setPointSize(8);  // the text boxes are sized for their longest texts at this size
    QApplication::setFont(font);
    viewer::ViewerWindow window(params);
    window.show();
    if (program.sheet) {
        window.openNamedSheet(*program.sheet);
    }
    return QApplication::exec();
}
