/*
 * Plays the user's part from queues of prepared answers. A prompt first records what it was asked,
 * then takes the front answer of its queue; an empty queue throws UnscriptedPrompt, so the record
 * of the unanswered prompt is still there afterwards. Setters keep the latest state of controls
 * and windows by name, and some also append to a log. Answers must be queued before the logic asks
 * for them.
 */
#include "ui/ScriptedWindow.h"

#include <filesystem>

namespace ui {

ScriptedWindow::ScriptedWindow(const std::vector<FormLayout>& layouts) {
    for (std::size_t k = 0; k < layouts.size(); ++k) {
        // The first layout's names stay bare; a Text1 in a second layout named Form2 is stored as
        // "Form2.Text1".
        std::string prefix = k == 0 ? "" : layouts[k].name + ".";
        for (const ControlSpec& item : layouts[k].controls) {
            controls_[prefix + item.name] = Control{item.text};
        }
        for (const MenuSpec& menu : layouts[k].menus) {
            controls_[prefix + menu.name] = Control{menu.caption};
            for (const MenuEntrySpec& entry : menu.entries) {
                controls_[prefix + entry.name] = Control{entry.caption};
            }
        }
    }
}

// Reading an unknown name throws, whereas the setters below create the entry through operator[].
const ScriptedWindow::Control& ScriptedWindow::control(const std::string& name) const {
    auto found = controls_.find(name);
    if (found == controls_.end()) {
        throw UnscriptedPrompt{"no control named " + name};
    }
    return found->second;
}

const ScriptedWindow::Window& ScriptedWindow::window(const std::string& name) const {
    // Stands for a window that was neither shown nor closed; being static, it outlives the
    // returned reference.
    static const Window never;
    auto found = windows_.find(name);
    return found == windows_.end() ? never : found->second;
}

void ScriptedWindow::setText(std::string_view control, std::string_view text) {
    controls_[std::string(control)].text = text;
    // Logged on every call, even when the text is the same as before.
    changes.push_back(std::string(control) + "=" + std::string(text));
}

void ScriptedWindow::setVisible(std::string_view control, bool visible) {
    controls_[std::string(control)].visible = visible;
    changes.push_back(std::string(control) + (visible ? " shown" : " hidden"));
}

void ScriptedWindow::setEnabled(std::string_view control, bool enabled) {
    controls_[std::string(control)].enabled = enabled;
}

int ScriptedWindow::messageBox(std::string_view text, MessageButtons buttons, bool questionIcon,
                               const MessageTitle& title) {
    messages.push_back({std::string(text), buttons, questionIcon, title.value});
    // Runs before the answer queue is looked at, so the callback can still queue the answer to
    // this very message.
    if (onMessage) {
        onMessage(messages.back());
    }
    if (buttons == MessageButtons::ok) {
        return kOk;  // nothing to decide
    }
    if (messageAnswers.empty()) {
        throw UnscriptedPrompt{"unscripted question: " + std::string(text)};
    }
    int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::string ScriptedWindow::inputBox(std::string_view prompt) {
    inputPrompts.emplace_back(prompt);
    if (inputAnswers.empty()) {
        throw UnscriptedPrompt{"unscripted input box: " + std::string(prompt)};
    }
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    // A cancelled box and an empty typed text both reach the caller as "".
    return answer.value_or("");
}

std::optional<std::size_t> ScriptedWindow::chooseItem(std::string_view prompt,
                                                      const std::vector<std::string>& items) {
    choicesShown.push_back({std::string(prompt), items});
    if (choiceAnswers.empty()) {
        throw UnscriptedPrompt{"unscripted choice: " + std::string(prompt)};
    }
    auto answer = choiceAnswers.front();
    choiceAnswers.pop_front();
    return answer;
}

namespace {

// Two kinds of absence differ here: an empty queue throws, while a queued nullopt is returned as a
// cancel.
std::optional<std::string> nextAnswer(std::deque<std::optional<std::string>>& answers,
                                      const char* kind) {
    if (answers.empty()) {
        throw UnscriptedPrompt{std::string("unscripted ") + kind + " dialog"};
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

// The name the Qt dialog returns for a typed one: its default suffix goes to a name with no dot
// at all that is not a folder.
std::filesystem::path completed(const std::string& typed, const std::string& defaultExt) {
    std::filesystem::path name = typed;
    std::error_code ec;
    // With the default "csv", "map" becomes "map.csv", while "map.txt" and an existing folder
    // "map" stay as they are. The error_code overload keeps a failed lookup from throwing.
    if (!defaultExt.empty() && name.filename().string().find('.') == std::string::npos &&
        !std::filesystem::is_directory(name, ec)) {
        name += "." + defaultExt;
    }
    return name;
}

}  // namespace

bool ScriptedWindow::showOpenDialog(CommonDialog& dialog) {
    // Copied before FileName is overwritten, so the record keeps the name the logic proposed.
    openDialogsShown.push_back(dialog);
    auto answer = nextAnswer(openDialogAnswers, "open");
    if (answer) {
        dialog.FileName = *answer;
    }
    return answer.has_value();
}

bool ScriptedWindow::showSaveDialog(CommonDialog& dialog) {
    saveDialogsShown.push_back(dialog);
    // A queued nullopt ends the loop as a cancel. A refused replacement takes the next answer, so
    // "a.csv" refused and then "b.csv" needs two entries in saveDialogAnswers.
    while (auto answer = nextAnswer(saveDialogAnswers, "save")) {
        if (!saveDialogAsTyped) {
            dialog.FileName = *answer;
            return true;
        }
        std::filesystem::path chosen = completed(*answer, dialog.DefaultExt);
        std::error_code ec;
        // A folder's name raises no replace question and is returned as chosen.
        if (std::filesystem::exists(chosen, ec) && !std::filesystem::is_directory(chosen, ec)) {
            replaceQuestions.push_back(chosen.string());
            if (replaceAnswers.empty()) {
                throw UnscriptedPrompt{"unscripted question whether to replace " + chosen.string()};
            }
            bool replace = replaceAnswers.front();
            replaceAnswers.pop_front();
            if (!replace) {
                continue;
            }
        }
        dialog.FileName = chosen.string();
        return true;
    }
    return false;
}

bool ScriptedWindow::printPages(const PrintJob& job) {
    printJobsShown.push_back(job);
    if (printAnswers.empty()) {
        throw UnscriptedPrompt{"print dialog for " + job.name};
    }
    const bool accepted = printAnswers.front();
    printAnswers.pop_front();
    // A declined job uses up its answer but draws nothing; an accepted one of 3 pages draws pages
    // 0, 1 and 2.
    for (int page = 0; accepted && page < job.pages; ++page) {
        printedPages.push_back(job.page(page, 1));
    }
    return accepted;
}

bool ScriptedWindow::showFolderDialog(CommonDialog& dialog) {
    folderDialogsShown.push_back(dialog);
    auto answer = nextAnswer(folderDialogAnswers, "folder");
    if (answer) {
        dialog.FileName = *answer;
    }
    return answer.has_value();
}

void ScriptedWindow::setBusy(bool isBusy) {
    // Counts transitions, not calls: from idle, true, true, false adds 2.
    if (busy != isBusy) {
        ++busyChanges;
    }
    busy = isBusy;
}

void ScriptedWindow::setProgressRange(int minimum, int maximum) {
    progressMinimum = minimum;
    progressMaximum = maximum;
}

void ScriptedWindow::setProgressValue(int value) {
    progressValues.push_back(value);
}

void ScriptedWindow::showWindow(std::string_view name, std::optional<int> left) {
    Window& w = windows_[std::string(name)];
    w.open = true;
    // Without a position the one from an earlier call is kept.
    if (left) {
        w.left = left;
    }
    ++w.timesShown;
}

void ScriptedWindow::closeWindow(std::string_view name) {
    // Only the open flag is reset; left and timesShown survive closing.
    windows_[std::string(name)].open = false;
}

int ScriptedWindow::windowLeft(std::string_view name) {
    if (name == "Form1") {
        return mainLeft;
    }
    // A window that was never given a position reports 0.
    return window(std::string(name)).left.value_or(0);
}

int ScriptedWindow::windowOuterWidth(std::string_view name) {
    return name == "Form1" ? mainOuterWidth : 0;
}

}  // namespace ui
