#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "memtool/Cli.h"
#include "memtool/DrawingCommands.h"
#include "memtool/EnglishTable.h"
#include "wording/Translation.h"

namespace fixture {

// What `memtool ARGUMENTS...` says and returns, run in this process the way its main runs it;
// `convert` stands for the converter program that `memtool convert` starts, and the drawing
// commands are given as memtool-draw gives them.
struct MemtoolOutcome {
    int status;
    std::string out;
    std::string err;
};

inline MemtoolOutcome runMemtool(std::vector<std::string> arguments,
                                 memtool::ConvertCommand convert = nullptr) {
    arguments.insert(arguments.begin(), "memtool");
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    std::ostringstream out, err;
    memtool::speakEnglish();
    memtool::giveDrawingCommands(memtool::drawingCommands());
    int status = memtool::run(static_cast<int>(argv.size()), argv.data(), out, err, convert);
    wording::install(nullptr);  // the tests of the windows that follow read them in Japanese
    return {status, out.str(), err.str()};
}

// `memtool outcrop SHEET p.png OPTIONS --geojson t.geojson` into `folder`, which must be refused
// as a mistake of the command line, saying `message` and writing neither file.
inline void expectOutcropRefused(const std::filesystem::path& sheet,
                                 const std::filesystem::path& folder,
                                 const std::vector<std::string>& options,
                                 const std::string& message) {
    std::vector<std::string> arguments{"outcrop", sheet.string(), (folder / "p.png").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {"--geojson", (folder / "t.geojson").string()});
    const MemtoolOutcome run = runMemtool(arguments);
    EXPECT_EQ(run.status, 2) << message;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "p.png")) << message;
    EXPECT_FALSE(std::filesystem::exists(folder / "t.geojson")) << message;
}

}  // namespace fixture
