#pragma once

#include <filesystem>
#include <string>

#include "ui/Canvas.h"

namespace ui {

// Writes the picture as an 8-bit RGB PNG, through a temporary file like every other write.
void savePng(const ui::Canvas& canvas, const std::filesystem::path& path);
// The bytes savePng writes; `name` is what a failure names.
std::string pngBytes(const ui::Canvas& canvas, const std::string& name);

}  // namespace ui
