#pragma once

#include "ui/qt/QtForm.h"

namespace ui {

// Ctrl+O, Ctrl+S and Ctrl+Q on the file menu's entries "fopen", "savefile" and "exit" of a main
// window: the same commands as the menu, the exit's question included.
void addFileShortcuts(QtForm& main);

// Return and Enter press the button `defaultButton` of a dialog, Escape closes it as its close
// box does.
void addDialogKeys(QtForm& dialog, const std::string& defaultButton);

}  // namespace ui
