#pragma once

#include <QApplication>
#include <optional>
#include <string>

namespace ui {

// The command line of a window program: --help and --version answer and end the program, as
// QCommandLineParser does; otherwise the sheet the user named, if any.
std::optional<std::string> sheetFromCommandLine(const QApplication& app, const char* description);

}  // namespace ui
