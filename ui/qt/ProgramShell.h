#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "ui/qt/QtForm.h"
#include "ui/qt/QtWindowServices.h"
#include "ui/qt/RecentSheetsMenu.h"
#include "ui/qt/SheetHistory.h"

namespace ui {

// What every program's window has around its logic: the window services, the main window, the
// sheet history with its recent-sheets menu, the sheet in use in the title, dropped sheets, About
// and the file shortcuts. Every handler goes through run(), which repaints the pictures after it,
// so the logic never has to ask for a repaint, and shows a failure that escapes it. The logic
// itself is held by ProgramWindow.
class ProgramShell {
  public:
    QtWindowServices& services() { return services_; }
    QtForm& mainForm() { return *main_; }
    void show();

  protected:
    // program: the name the history is kept under and About gives.
    explicit ProgramShell(const QString& program);
    ~ProgramShell();
    ProgramShell(const ProgramShell&) = delete;
    ProgramShell& operator=(const ProgramShell&) = delete;

    // The sheet the logic has in use: its file, empty before the first load, its place, and the
    // datum of one made of a download.
    struct SheetInUse {
        std::string path;
        std::string place;
        std::string datum;
    };

    // Takes the main window built from the program's layout and gives it what every main window
    // has; a sheet chosen without the open dialog (dropped, or from the recent sheets) goes to
    // `openChosen`. summary: a line on what the program does, for About.
    void adoptMainForm(std::unique_ptr<QtForm> main, const QString& summary,
                       std::function<void(const std::string& path)> openChosen);
    // The main window goes before the logic it paints from.
    void closeMainForm();

    void run(const std::function<void()>& handler);

    virtual SheetInUse sheetInUse() const = 0;
    // After a handler that put another sheet in use, once it is in the title and the history.
    virtual void sheetChanged() {}

  private:
    void showSheetInUse();

    QString program_;
    QtWindowServices services_;
    std::unique_ptr<QtForm> main_;
    SheetHistory history_;
    std::unique_ptr<RecentSheetsMenu> recentSheets_;
    std::string sheetInUse_;
};

// A program's window: the shell around the program's logic, which is built on the shell's window
// services and lives until the main window has gone.
template <typename Logic>
class ProgramWindow : public ProgramShell {
  public:
    Logic& logic() { return logic_; }
    // Opens the sheet the user named at start, without the dialog or the question.
    void openNamedSheet(const std::string& path) {
        run([this, path] { logic_.openNamedSheet(path); });
    }

  protected:
    // The logic is built from `arguments` followed by the window services.
    template <typename... Arguments>
    explicit ProgramWindow(const QString& program, Arguments&&... arguments)
        : ProgramShell(program), logic_(std::forward<Arguments>(arguments)..., services()) {}
    ~ProgramWindow() { closeMainForm(); }

    // adoptMainForm for a logic that opens chosen sheets by openChosenSheet, with the presses,
    // moves and releases on the main window's Picture1 going to its picture1Mouse handlers.
    void adoptMainForm(std::unique_ptr<QtForm> main, const QString& summary) {
        ProgramShell::adoptMainForm(std::move(main), summary, [this](const std::string& path) {
            logic_.openChosenSheet(path);
        });
        PictureWidget* picture = mainForm().picture("Picture1");
        picture->onPress = [this](int b, float x, float y) {
            run([=, this] { logic_.picture1MouseDown(b, x, y); });
        };
        picture->onMove = [this](int b, float x, float y) {
            run([=, this] { logic_.picture1MouseMove(b, x, y); });
        };
        picture->onRelease = [this](int b, float x, float y) {
            run([=, this] { logic_.picture1MouseUp(b, x, y); });
        };
    }

    // Each named button or menu entry of the main window runs its handler of the logic.
    void onCommands(std::initializer_list<std::pair<const char*, void (Logic::*)()>> commands) {
        for (auto [name, command] : commands) {
            // Structured bindings are named again for the lambdas: not every compiler captures
            // them.
            mainForm().onClick(
                name, [this, handler = command] { run([this, handler] { (logic_.*handler)(); }); });
        }
    }

    Logic logic_;
};

}  // namespace ui
