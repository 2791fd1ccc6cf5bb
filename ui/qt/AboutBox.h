#pragma once

#include "ui/qt/QtForm.h"

namespace ui {

// ヘルプ → バージョン情報 after the menus of a main window: the program, its version, its licence
// and where the data it reads comes from.
void addAboutMenu(QtForm& main, const QString& program, const QString& summary);

}  // namespace ui
