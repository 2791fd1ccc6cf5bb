#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/FormLayout.h"
#include "ui/WindowServices.h"

namespace ui {

// Thrown when the logic asks a question the script has no answer for. It is deliberately not a
// std::exception, so the logic's own failure handlers cannot swallow it and the caller learns of
// it at once.
struct UnscriptedPrompt {
    std::string what;
};

// Window services that answer from a script: controls keep the state the logic gave them, and
// every modal prompt takes the next scripted answer and is recorded: the tests' stand-in for a
// user.
class ScriptedWindow : public WindowServices {
  public:
    struct Control {
        std::string text;
        bool visible = true;
        bool enabled = true;
    };
    struct Message {
        std::string text;
        MessageButtons buttons;
        bool questionIcon;
        std::optional<std::string> title;
    };
    struct Window {
        bool open = false;
        std::optional<int> left;
        int timesShown = 0;
    };

    // Starts the controls of the given windows with their layout texts; the second and later
    // layouts get their window's name in front ("Form2.Text1").
    explicit ScriptedWindow(const std::vector<FormLayout>& layouts = {});

    // Answers, taken in order.
    std::deque<int> messageAnswers;
    std::deque<std::optional<std::string>> inputAnswers;         // nullopt: cancelled
    std::deque<std::optional<std::size_t>> choiceAnswers;        // nullopt: cancelled
    std::deque<std::optional<std::string>> openDialogAnswers;    // nullopt: cancelled
    std::deque<std::optional<std::string>> saveDialogAnswers;    // nullopt: cancelled
    std::deque<std::optional<std::string>> folderDialogAnswers;  // nullopt: cancelled
    // When set, the save dialog treats its answers as names typed into the Qt one: a name
    // without any extension gets the DefaultExt, and the name of an existing file is returned
    // only after the question whether to replace it, answered from replaceAnswers; No leaves the
    // dialog open for the next answer. Unset, the answers are the dialog's results as they stand:
    // memtool's come from its command line, which neither completes nor questions them.
    bool saveDialogAsTyped = false;
    std::deque<bool> replaceAnswers;
    // Whether the print dialog is accepted; an accepted job's pages are drawn at one dot a
    // millimetre into printedPages.
    std::deque<bool> printAnswers;
    // Run as each message box is shown, before it is answered: lets a test change the world
    // while the program waits for the user, as a user could.
    std::function<void(const Message&)> onMessage;

    // What happened.
    std::vector<Message> messages;
    std::vector<std::string> inputPrompts;
    struct Choice {
        std::string prompt;
        std::vector<std::string> items;
    };
    std::vector<Choice> choicesShown;
    std::vector<CommonDialog> openDialogsShown;
    std::vector<CommonDialog> saveDialogsShown;
    std::vector<CommonDialog> folderDialogsShown;
    std::vector<std::string> replaceQuestions;  // the files the save dialog asked about
    std::vector<PrintJob> printJobsShown;
    std::vector<Canvas> printedPages;
    // Texts and visibility as they changed, in order: "Text1=御殿場", "ProgressBar1 shown".
    std::vector<std::string> changes;
    std::vector<int> progressValues;
    int progressMinimum = 0;
    int progressMaximum = 100;
    bool busy = false;
    int busyChanges = 0;
    bool quitCalled = false;
    int mainLeft = 100;
    int mainOuterWidth = 490;

    const Control& control(const std::string& name) const;
    const std::string& text(const std::string& name) const { return control(name).text; }
    bool visible(const std::string& name) const { return control(name).visible; }
    bool enabled(const std::string& name) const { return control(name).enabled; }
    const Window& window(const std::string& name) const;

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
    void quit() override { quitCalled = true; }

  private:
    std::map<std::string, Control, std::less<>> controls_;
    std::map<std::string, Window, std::less<>> windows_;
};

}  // namespace ui
