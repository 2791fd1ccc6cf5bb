#pragma once

#include <QCoreApplication>
#include <optional>
#include <string>

namespace ui {

// The command line of a window program: --help and --version answer and end the program, as
// QCommandLineParser does; otherwise the sheet the user named, if any. Needs only a
// QCoreApplication, so that the answers need no display.
std::optional<std::string> sheetFromCommandLine(const QCoreApplication& app,
                                                const char* description);

}  // namespace ui
