#include "enlarger/qt/EnlargerWindow.h"

#include <QCoreApplication>

#include "enlarger/EnlargerLayout.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/Keyboard.h"

namespace enlarger {

EnlargerWindow::EnlargerWindow()
    : logic_(services_),
      main_(new ui::QtForm(enlargerWindowLayout(),
                           {{"Picture1", [this] { return &logic_.overview(); }},
                            {"Picture2", [this] { return &logic_.preview(); }}})),
      history_("nobex", ui::installedSamplesFolder()) {
    services_.setMainForm(main_.get());
    services_.setOpenDialogFolder([this] { return history_.startFolder(); });
    recentSheets_ = std::make_unique<ui::RecentSheetsMenu>(
        *main_, history_,
        [this](const std::string& path) { run([this, path] { logic_.openChosenSheet(path); }); });

    const std::pair<const char*, void (EnlargerForm::*)()> commands[] = {
        {"fopen", &EnlargerForm::fopenClick},       {"savefile", &EnlargerForm::savefileClick},
        {"exit", &EnlargerForm::exitClick},         {"drow", &EnlargerForm::drowClick},
        {"Command1", &EnlargerForm::command1Click},
    };
    for (auto [name, command] : commands) {
        // Structured bindings are named again for the lambdas: not every compiler captures them.
        main_->onClick(
            name, [this, handler = command] { run([this, handler] { (logic_.*handler)(); }); });
    }
    ui::addFileShortcuts(*main_);
    ui::addAboutMenu(
        *main_, "nobex",
        QCoreApplication::translate("enlarger",
                                    "数値地図の40×40セルを5倍に補間して10mメッシュの拡大図を作る"));
    main_->onSheetDrop(
        [this](const std::string& path) { run([this, path] { logic_.openChosenSheet(path); }); });
    ui::PictureWidget* overview = main_->picture("Picture1");
    overview->onPress = [this](int b, float x, float y) {
        run([=, this] { logic_.picture1MouseDown(b, x, y); });
    };
    overview->onMove = [this](int b, float x, float y) {
        run([=, this] { logic_.picture1MouseMove(b, x, y); });
    };
    overview->onRelease = [this](int b, float x, float y) {
        run([=, this] { logic_.picture1MouseUp(b, x, y); });
    };
}

void EnlargerWindow::show() {
    main_->show();
}

void EnlargerWindow::openNamedSheet(const std::string& path) {
    run([this, path] { logic_.openNamedSheet(path); });
}

void EnlargerWindow::run(const std::function<void()>& handler) {
    services_.runHandler(handler);
    showSheetInUse();
}

void EnlargerWindow::showSheetInUse() {
    const std::filesystem::path& loaded = logic_.loadedPath();
    if (loaded.empty()) {
        return;
    }
    main_->showSheetInTitle(logic_.state().placeName, loaded.filename().string());
    if (loaded.string() != sheetInUse_) {
        sheetInUse_ = loaded.string();
        history_.add(sheetInUse_);
        recentSheets_->refresh();
    }
}

}  // namespace enlarger
