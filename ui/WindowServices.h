#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Canvas.h"
#include "wording/Translation.h"

namespace ui {

// Return codes of a message box.
enum MessageResult : int { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };
enum class MessageButtons { ok, okCancel, yesNo };

// Title of a message box: the confirmations have one ("確認"), plain messages carry the program's
// name, and the question before ending the program has an empty one.
struct MessageTitle {
    static MessageTitle none() { return {std::nullopt}; }
    static MessageTitle empty() { return {std::string()}; }
    static MessageTitle text(std::string title) { return {std::move(title)}; }
    std::optional<std::string> value;
};

// The file dialog of a window; its settings stay for its next use.
struct CommonDialog {
    static constexpr int kFileMustExist = 4096;
    static constexpr int kSaveFlags = 2054;  // overwrite prompt, no read-only box, path must exist
    bool CancelError = false;
    int Flags = 0;
    std::string Filter;      // "description|pattern" pairs, or a bare pattern
    std::string InitDir;     // empty: wherever the dialog starts by itself
    std::string FileName;    // proposal in, chosen path out
    std::string DefaultExt;  // added by the dialog to a chosen name without an extension
};

// Pages for a printer: each drawn on request as a picture at the printer's resolution, to fill
// a sheet of paper of the page's size.
struct PrintJob {
    std::string name;  // the document's name in the printer's queue
    double widthMm = 210;
    double heightMm = 297;
    int pages = 1;
    std::function<Canvas(int page, double dotsPerMm)> page;
};

// Thrown by a dialog whose CancelError is set when the user cancels it.
class DialogCancelled : public std::runtime_error {
  public:
    DialogCancelled() : std::runtime_error(wording::translate("ui", "キャンセルされました")) {}
};

// Everything a program's logic asks of its windows, apart from drawing on its pictures (those are
// Canvases the logic owns). Controls and windows are named as the forms name them: "Text1",
// "Command2", menu entries such as "savefile", the progress bar "ProgressBar1", and controls of a
// second window with its name in front, "Form2.Text1".
class WindowServices {
  public:
    virtual ~WindowServices() = default;

    virtual void setText(std::string_view control, std::string_view text) = 0;
    virtual void setVisible(std::string_view control, bool visible) = 0;
    virtual void setEnabled(std::string_view control, bool enabled) = 0;

    virtual int messageBox(std::string_view text, MessageButtons buttons, bool questionIcon,
                           const MessageTitle& title) = 0;
    // The text typed, or an empty text when the box is cancelled.
    virtual std::string inputBox(std::string_view prompt) = 0;
    // A modal choice of one of the items (at least one), the first proposed; its index, or nothing
    // when the user cancels.
    virtual std::optional<std::size_t> chooseItem(std::string_view prompt,
                                                  const std::vector<std::string>& items) = 0;
    // Modal file dialogs; false when the user cancels. On true, dialog.FileName is the path.
    virtual bool showOpenDialog(CommonDialog& dialog) = 0;
    virtual bool showSaveDialog(CommonDialog& dialog) = 0;
    // A modal dialog that chooses a folder, starting in dialog.InitDir; false when the user
    // cancels. On true, dialog.FileName is the folder's path.
    virtual bool showFolderDialog(CommonDialog& dialog) = 0;
    // The system's print dialog for the job, then the job's pages to the printer chosen; false
    // when the user cancels.
    virtual bool printPages(const PrintJob& job) = 0;

    virtual void setBusy(bool busy) = 0;
    virtual void setProgressRange(int minimum, int maximum) = 0;
    // Sets the bar's value, which the screen shows when it next paints the bar; an operation long
    // enough to be watched still shows its progress while it runs.
    virtual void setProgressValue(int value) = 0;

    // Second windows ("Form2", "Form3"): shown without blocking the main window; `left` places
    // the window's left edge in screen pixels, nothing leaves it where the system puts it.
    virtual void showWindow(std::string_view window, std::optional<int> left) = 0;
    virtual void closeWindow(std::string_view window) = 0;
    // Left edge and outer width of a window in screen pixels.
    virtual int windowLeft(std::string_view window) = 0;
    virtual int windowOuterWidth(std::string_view window) = 0;

    // Ends the program at once, closing every window.
    virtual void quit() = 0;
};

// Shows a file dialog with the CancelError convention: a cancel throws when it is set.
inline bool runOpenDialog(WindowServices& services, CommonDialog& dialog) {
    bool chosen = services.showOpenDialog(dialog);
    if (!chosen && dialog.CancelError) {
        throw DialogCancelled();
    }
    return chosen;
}

inline bool runSaveDialog(WindowServices& services, CommonDialog& dialog) {
    bool chosen = services.showSaveDialog(dialog);
    if (!chosen && dialog.CancelError) {
        throw DialogCancelled();
    }
    return chosen;
}

}  // namespace ui
