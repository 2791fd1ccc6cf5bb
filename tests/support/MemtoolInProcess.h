#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "EnglishTable.h"
#include "Translation.h"

namespace fixture {

// What `memtool ARGUMENTS...` says and returns, run in this process the way its main runs it;
// `convert` stands for the converter program that `memtool convert` starts.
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
    int status = memtool::run(static_cast<int>(argv.size()), argv.data(), out, err, convert);
    wording::install(nullptr);  // the tests of the windows that follow read them in Japanese
    return {status, out.str(), err.str()};
}

}  // namespace fixture
