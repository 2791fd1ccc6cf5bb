/*
 * Joins the enlarger's logic to a Qt window: the form gets its canvases from the logic, command
 * names lead to the logic's member functions, and the sheet in use is read back from its state.
 */
#include "enlarger/qt/EnlargerWindow.h"

#include <QCoreApplication>

#include "enlarger/EnlargerLayout.h"

namespace enlarger {

EnlargerWindow::EnlargerWindow() : ProgramWindow("nobex") {
    // The canvas callbacks capture this, so they may be called only while the window exists.
    adoptMainForm(
        std::make_unique<ui::QtForm>(enlargerWindowLayout(),
                                     std::map<std::string, std::function<ui::Canvas*()>>{
                                         {"Picture1", [this] { return &logic_.overview(); }},
                                         {"Picture2", [this] { return &logic_.preview(); }}}),
        QCoreApplication::translate("enlarger",
                                    "数値地図の40×40セルを5倍に補間して10mメッシュの拡大図を作る"));
    onCommands({
        {"fopen", &EnlargerForm::fopenClick},
        {"fopendem", &EnlargerForm::openDownloadClick},
        {"savefile", &EnlargerForm::savefileClick},
        {"exit", &EnlargerForm::exitClick},
        {"drow", &EnlargerForm::drowClick},
        {"Command1", &EnlargerForm::command1Click},
    });
}

EnlargerWindow::SheetInUse EnlargerWindow::sheetInUse() const {
    // Without a datum the last field is an empty string.
    const std::optional<geo::Datum> datum = logic_.datumInUse();
    return {logic_.loadedPath().string(), logic_.state().placeName,
            datum ? std::string(geo::nameOf(*datum)) : std::string()};
}

}  // namespace enlarger
