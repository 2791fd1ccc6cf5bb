/*
 * Drives the enlarger's form through a scripted window: each step queues the dialog answers, fires
 * the form's handlers, then turns a refusal message into an exception. A sheet must be opened
 * before enlargeAt.
 */
#include "memtool/HeadlessEnlarger.h"

#include <stdexcept>

namespace memtool {

HeadlessEnlarger::HeadlessEnlarger() : form_(window_) {}

void HeadlessEnlarger::throwOnMessage() {
    // The enlarger says only what went wrong in a message with nothing but an OK button.
    for (const auto& message : window_.messages) {
        if (message.buttons == ui::MessageButtons::ok) {
            throw std::runtime_error(message.text);
        }
    }
}

void HeadlessEnlarger::open(const std::filesystem::path& sheet) {
    window_.messages.clear();
    window_.openDialogAnswers = {sheet.string()};
    window_.messageAnswers = {ui::kOk};
    form_.fopenClick();
    throwOnMessage();
}

void HeadlessEnlarger::enlargeAt(float x, float y, const std::filesystem::path& output) {
    window_.messages.clear();
    window_.saveDialogAnswers = {std::filesystem::absolute(output).string()};
    form_.command1Click();
    form_.picture1MouseDown(1, x, y);
    form_.picture1MouseUp(1, x, y);
    throwOnMessage();
    // The form takes its answer when it opens the save dialog; one still queued means it never
    // asked, so nothing was saved.
    if (!window_.saveDialogAnswers.empty()) {
        throw std::runtime_error(output.string() + "\nThe enlarged sheet was not written");
    }
}

}  // namespace memtool
