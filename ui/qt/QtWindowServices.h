#pragma once

#include <QElapsedTimer>
#include <functional>
#include <map>
#include <string>

#include "ui/WindowServices.h"
#include "ui/qt/QtForm.h"

namespace ui {

// The window services on Qt widgets. Controls are found by name in the forms registered with it;
// second windows are built on first use by the factory registered under their name and forgotten
// when they close.
class QtWindowServices : public WindowServices {
  public:
    using FormFactory = std::function<QtForm*()>;

    // The main window; its controls are named without a prefix, and its closing ends the
    // program.
    void setMainForm(QtForm* form);
    void registerWindow(const std::string& name, FormFactory factory);
    QtForm* form(const std::string& name) const;

    // Runs a handler of the program's logic, then paints the pictures. An exception that escapes
    // the handler is shown in a message box rather than ending the program: the logic changes its
    // state only once a step has succeeded, so the sheet in use stays.
    void runHandler(const std::function<void()>& handler);

    // Paints every picture again; the binding calls it after each handler and before any modal
    // prompt, so what the logic drew is on the screen while the user answers.
    void refreshPictures();

    // Where the open dialogs start, asked for each time one opens; an empty answer leaves the
    // dialog's own setting. The save dialogs keep theirs.
    void setOpenDialogFolder(std::function<std::string()> folder);

    void setText(std::string_view control, std::string_view text) override;
    void setVisible(std::string_view control, bool visible) override;
    void setEnabled(std::string_view control, bool enabled) override;
    int messageBox(std::string_view text, MessageButtons buttons, bool questionIcon,
                   const MessageTitle& title) override;
    std::string inputBox(std::string_view prompt) override;
    std::optional<std::size_t> chooseItem(std::string_view prompt,
                                          const std::vector<std::string>& items) override;
    bool showOpenDialog(CommonDialog& dialog) override;
    bool showSaveDialog(CommonDialog& dialog) override;
    bool showFolderDialog(CommonDialog& dialog) override;
    bool printPages(const PrintJob& job) override;
    void setBusy(bool busy) override;
    void setProgressRange(int minimum, int maximum) override;
    void setProgressValue(int value) override;
    void showWindow(std::string_view window, std::optional<int> left) override;
    void closeWindow(std::string_view window) override;
    int windowLeft(std::string_view window) override;
    int windowOuterWidth(std::string_view window) override;
    void quit() override;

  private:
    void closeSecondWindows();
    QWidget* findControl(std::string_view name) const;
    QAction* findAction(std::string_view name) const;
    bool runFileDialog(CommonDialog& dialog, bool save);

    QtForm* main_ = nullptr;
    std::map<std::string, FormFactory, std::less<>> factories_;
    std::map<std::string, QtForm*, std::less<>> open_;
    std::function<std::string()> openDialogFolder_;
    bool busy_ = false;
    QElapsedTimer sinceProgressStart_;
    QElapsedTimer sinceProgressPaint_;
};

}  // namespace ui
