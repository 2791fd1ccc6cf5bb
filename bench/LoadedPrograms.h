#pragma once

// The programs as their benches start them: a window logic with the sample sheet loaded through
// its own open command, its dialog and question answered by the scripted window.

#include "enlarger/EnlargerForm.h"
#include "enlarger/EnlargerLayout.h"
#include "ui/ScriptedWindow.h"
#include "viewer/Form1.h"
#include "viewer/ViewerLayout.h"

namespace bench {

inline const char* const kSampleSheet = TOLMAR_SAMPLES "/5238/523877.mem";

struct LoadedViewer {
    LoadedViewer()
        : window({viewer::mainWindowLayout(viewer::tolmarParams)}),
          form(viewer::tolmarParams, window) {
        form.load();
        window.openDialogAnswers.push_back(kSampleSheet);
        window.messageAnswers.push_back(ui::kOk);
        form.fopenClick();
    }
    ui::ScriptedWindow window;
    viewer::Form1 form;
};

struct LoadedEnlarger {
    LoadedEnlarger() : window({enlarger::enlargerWindowLayout()}), form(window) {
        window.openDialogAnswers.push_back(kSampleSheet);
        window.messageAnswers.push_back(ui::kOk);
        form.fopenClick();
    }
    ui::ScriptedWindow window;
    enlarger::EnlargerForm form;
};

}  // namespace bench
