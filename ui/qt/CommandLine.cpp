/*
 * Turns the arguments of a window program into at most one sheet path, ending the process itself
 * for help, version and wrong usage.
 */
#include "ui/qt/CommandLine.h"

#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

namespace ui {

std::optional<std::string> sheetFromCommandLine(const QCoreApplication& app,
                                                const char* description) {
    // Set before process(), which prints it for --version.
    QCoreApplication::setApplicationVersion(TOLMAR_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(description));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        "FILE",
        "elevation sheet (.mem), or the agency's DEM download (.zip, .xml), to open at start",
        "[FILE]");
    // Does not return on --help, --version or an unknown option, so the lines below see only
    // positional arguments.
    parser.process(app);
    const QStringList sheets = parser.positionalArguments();
    if (sheets.size() > 1) {
        // As the parser itself ends the program on an unknown option.
        std::fprintf(stderr, "%s: give at most one sheet to open\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::exit(1);
    }
    if (sheets.isEmpty()) {
        return std::nullopt;
    }
    // The path is handed on as the user gave it; whether the file exists is not checked here.
    return sheets.front().toStdString();
}

}  // namespace ui
