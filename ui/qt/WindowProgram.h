#pragma once

#include <QApplication>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// A window program once it has started: its application and the sheet its command line names.
struct WindowProgram {
    std::unique_ptr<QApplication> application;
    std::optional<std::string> sheet;
};

// Starts a window program, in the order that lets each step stand without the next:
// - the command line is read with a QCoreApplication, so that --help and --version answer (and
//   end the program) without a display;
// - the QApplication is made; where no display can be opened, the program says so in one line,
//   with memtool as the way to the same work from the shell, and ends with 1, rather than with
//   Qt's abort and its five lines;
// - a FIFO without a reader is refused by every save rather than waited for, since a window that
//   waits freezes, and the termination signals end the program as closing its window does.
// `argc` must outlive the application, as QApplication's own.
WindowProgram startWindowProgram(int& argc, char** argv, const char* name, const char* description);

}  // namespace ui
