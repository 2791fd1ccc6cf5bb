#include "EnlargerWindow.h"

#include "EnlargerLayout.h"
#include "Keyboard.h"

namespace enlarger {

EnlargerWindow::EnlargerWindow()
    : logic_(services_),
      main_(new ui::QtForm(enlargerWindowLayout(),
                           {{"Picture1", [this] { return &logic_.overview(); }},
                            {"Picture2", [this] { return &logic_.preview(); }}})) {
    services_.setMainForm(main_.get());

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
    main_->onSheetDrop(
        [this](const std::string& path) { run([this, path] { logic_.openDroppedSheet(path); }); });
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
    showSheetInTitle();
}

void EnlargerWindow::showSheetInTitle() {
    if (!logic_.loadedPath().empty()) {
        main_->showSheetInTitle(logic_.state().placeName, logic_.loadedPath().filename().string());
    }
}

}  // namespace enlarger
