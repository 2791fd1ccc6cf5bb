#pragma once

#include "enlarger/EnlargerForm.h"
#include "ui/qt/ProgramShell.h"

namespace enlarger {

// The enlarger on the screen: its logic in the program window, with the overview and the preview
// painted from it and its commands on the menu and the button.
class EnlargerWindow final : public ui::ProgramWindow<EnlargerForm> {
  public:
    EnlargerWindow();

  private:
    SheetInUse sheetInUse() const override;
};

}  // namespace enlarger
