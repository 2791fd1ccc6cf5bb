#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "enlarger/EnlargerForm.h"
#include "enlarger/EnlargerLayout.h"
#include "ui/ScriptedWindow.h"

namespace fixture {

// The enlarger running against a scripted window.
struct EnlargerHarness {
    EnlargerHarness() : window({enlarger::enlargerWindowLayout()}), form(window) {}

    // Opens the file through the menu and answers the question with OK.
    void open(const std::filesystem::path& path) {
        window.openDialogAnswers.push_back(path.string());
        window.messageAnswers.push_back(ui::kOk);
        form.fopenClick();
    }

    // Arms the selection and clicks at (x, y); the save dialog that follows gets `saveAs`
    // (nothing: cancelled).
    void enlargeAt(float x, float y, std::optional<std::filesystem::path> saveAs) {
        window.saveDialogAnswers.push_back(saveAs ? std::optional(saveAs->string()) : std::nullopt);
        form.command1Click();
        form.picture1MouseDown(1, x, y);
        form.picture1MouseUp(1, x, y);
    }

    ui::ScriptedWindow window;
    enlarger::EnlargerForm form;
};

}  // namespace fixture
