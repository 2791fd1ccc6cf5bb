/*
 * Ties a main window, its services and the sheet history together around a program's logic.
 * adoptMainForm has to come before show(), which needs main_. After each handler, run() asks the
 * logic for its sheet and compares it with the last one seen, so the logic never reports a change
 * itself.
 */
#include "ui/qt/ProgramShell.h"

#include <filesystem>

#include "ui/qt/AboutBox.h"
#include "ui/qt/Keyboard.h"

namespace ui {

ProgramShell::ProgramShell(const QString& program)
    : program_(program), history_(program, installedSamplesFolder()) {}

ProgramShell::~ProgramShell() = default;

void ProgramShell::adoptMainForm(std::unique_ptr<QtForm> main, const QString& summary,
                                 std::function<void(const std::string& path)> openChosen) {
    main_ = std::move(main);
    services_.setMainForm(main_.get());
    services_.setOpenDialogFolder([this] { return history_.startFolder(); });
    // Drops and recent sheets share this route. openChosen is copied into the lambdas because they
    // outlive this call.
    auto openChosenByHandler = [this, openChosen](const std::string& path) {
        run([openChosen, path] { openChosen(path); });
    };
    recentSheets_ = std::make_unique<RecentSheetsMenu>(*main_, history_, openChosenByHandler);
    addFileShortcuts(*main_);
    addAboutMenu(*main_, program_, summary);
    main_->onSheetDrop(openChosenByHandler);
}

// The recent-sheets menu was built on *main_, so it goes first.
void ProgramShell::closeMainForm() {
    recentSheets_.reset();
    main_.reset();
}

void ProgramShell::show() {
    main_->show();
}

// The sheet is looked at even after a handler failed with a std::exception, since runHandler
// catches it.
void ProgramShell::run(const std::function<void()>& handler) {
    services_.runHandler(handler);
    showSheetInUse();
}

void ProgramShell::showSheetInUse() {
    const SheetInUse now = sheetInUse();
    if (now.path.empty()) {
        return;
    }
    main_->showSheetInTitle(now.place, std::filesystem::path(now.path).filename().string(),
                            now.datum);
    // Without this test each mouse move would add the same sheet to the history again.
    if (now.path != sheetInUse_) {
        sheetInUse_ = now.path;
        history_.add(sheetInUse_);
        recentSheets_->refresh();
        sheetChanged();
    }
}

}  // namespace ui
