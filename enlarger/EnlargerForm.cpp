/*
 * Sets up the enlarger's form with its state and two canvases, and words the message shown when no
 * sheet is loaded.
 */
#include "enlarger/EnlargerForm.h"

#include "enlargement/SourceSheet.h"
#include "wording/Translation.h"

namespace enlarger {

// Keeps a reference to the services, so they must outlive the form.
EnlargerForm::EnlargerForm(ui::WindowServices& services)
    : services_(services),
      state_(std::make_unique<EnlargerState>()),
      picture1_(kOverviewWidth, kOverviewHeight, ui::kFaceColour),
      picture2_(kPreviewWidth, kPreviewHeight, ui::kFaceColour) {}

EnlargerForm::~EnlargerForm() = default;

void EnlargerForm::showNotLoaded() {
    services_.messageBox(wording::translate("enlarger", "数値地図がまだ読み込まれていません"),
                         ui::MessageButtons::ok, false, ui::MessageTitle::none());
}

}  // namespace enlarger
