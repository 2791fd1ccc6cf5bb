#pragma once

#include <filesystem>
#include <memory>

#include "ui/ScriptedWindow.h"
#include "viewer/Form1.h"
#include "viewer/ViewerLayout.h"

namespace fixture {

// A viewer running against a scripted window, started as the program starts it.
struct ViewerHarness {
    explicit ViewerHarness(const viewer::ViewerParams& params = viewer::tolmarParams)
        : window({viewer::mainWindowLayout(params), viewer::sectionWindowLayout(params),
                  viewer::intervalDialogLayout()}),
          form(params, window) {
        form.load();
    }

    // Opens the file through the menu and answers the loader's question with OK.
    void open(const std::filesystem::path& path) {
        window.openDialogAnswers.push_back(path.string());
        window.messageAnswers.push_back(ui::kOk);
        form.fopenClick();
    }

    ui::ScriptedWindow window;
    viewer::Form1 form;
};

}  // namespace fixture
