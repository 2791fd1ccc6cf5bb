/*
 * Starts a window program in a fixed order: signal settings, command line, display, then
 * termination signals. While QApplication is built, a temporary message handler either ends the
 * program with one line on a fatal message or holds back the platform messages. Once the
 * application exists, the earlier handler is restored and given the held messages in their order.
 */
#include "ui/qt/WindowProgram.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sheet/AtomicFile.h"
#include "ui/qt/CommandLine.h"
#include "ui/qt/TerminationSignals.h"

namespace ui {

namespace {

const char* programName = "";
QtMessageHandler qtHandler = nullptr;

// Qt's words about its platform while the display is opened: on a failure the one line says
// them, and they are given on only if it opens.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// The display the user's environment names, for the message.
std::string displayNamed() {
    // The first variable that is set and not empty is named: with the first two unset and
    // DISPLAY=:7, the text is "the display DISPLAY=:7 cannot be opened".
    const char* names[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return std::string("the display ") + name + "=" + value + " cannot be opened";
        }
    }
    return "none is set (DISPLAY, WAYLAND_DISPLAY)";
}

void whileOpeningTheDisplay(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: the window needs a display, and %s; memtool does the same work from "
                     "the shell (see memtool --help)\n",
                     programName, displayNamed().c_str());
        // Returning from a fatal message would let Qt abort the process; _exit ends it with status
        // 1 and runs no destructors or exit handlers on the half-built application.
        _exit(1);
    }
    const QByteArray category = context.category ? context.category : "";
    if (!category.startsWith("qt.qpa")) {
        qtHandler(type, context, message);
        return;
    }
    // The category is held as a copy of its bytes, so it can be passed on after this call has
    // ended.
    heldMessages.push_back({type, category, message});
}

}  // namespace

// QApplication keeps referring to argc and argv, so the caller's must outlive the returned
// program.
WindowProgram startWindowProgram(int& argc, char** argv, const char* name,
                                 const char* description) {
    sheet::ignoreFileSizeSignal();
    sheet::refusePipesWithoutReader();
    WindowProgram program;
    {
        // Only one application object may exist at a time; the block destroys this one before
        // QApplication is built, and lets the command line be read without a display.
        const QCoreApplication commandLine(argc, argv);
        QCoreApplication::setApplicationName(name);
        program.sheet = sheetFromCommandLine(commandLine, description);
    }
    // Set before the handler is installed, because its fatal line prints this name.
    programName = name;
    qtHandler = qInstallMessageHandler(whileOpeningTheDisplay);
    program.application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage& held : heldMessages) {
        qtHandler(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()),
                  held.text);
    }
    heldMessages.clear();
    QApplication::setApplicationName(name);
    // Needs the application to exist, as the notifier made there takes it as its parent.
    quitOnTerminationSignals();
    return program;
}

}  // namespace ui
