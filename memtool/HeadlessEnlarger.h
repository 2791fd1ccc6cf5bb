#pragma once

#include <filesystem>

#include "enlarger/EnlargerForm.h"
#include "ui/ScriptedWindow.h"

namespace memtool {

// The enlarger's own logic without a display: a sheet opened, the selection armed and released
// at one point, the enlarged sheet saved where asked. Byte for byte what the window writes.
class HeadlessEnlarger {
  public:
    HeadlessEnlarger();

    // Each throws std::runtime_error with the enlarger's own message when it refuses.
    void open(const std::filesystem::path& sheet);
    void enlargeAt(float x, float y, const std::filesystem::path& output);

    const sheet::SheetRecords& records() const { return form_.state().sheetRecords; }

  private:
    void throwOnMessage();

    ui::ScriptedWindow window_;
    enlarger::EnlargerForm form_;
};

}  // namespace memtool
