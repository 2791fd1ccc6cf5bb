#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "memtool/ExitCode.h"

namespace CLI {
class App;
}

namespace memtool {

struct ModelOptions;

struct ConvertRequest {
    std::vector<std::string> inputs;
    std::string outDir;
    std::string name;
    std::string at;     // "X,Y" for a 10 m sheet, empty for the 50 m sheet
    unsigned jobs = 0;  // files read and sheets made at once; 0 for one a core
};
using ConvertCommand = int (*)(const ConvertRequest&, std::ostream& out, std::ostream& err);

// `memtool model` writes its templates' PDF through cairo, which only memtool-model loads, so
// that no other command starts with cairo and the font and X libraries it brings: memtool-model
// gives the command's functions here before it runs the command line. Without them the command
// is only listed, for --help, and memtool hands it to memtool-model.
struct ModelCommandFunctions {
    CLI::App* (*add)(CLI::App& app, ModelOptions& options) = nullptr;
    int (*run)(const ModelOptions& options, std::ostream& out, std::ostream& err) = nullptr;
};
void giveModelCommand(ModelCommandFunctions functions);

// Runs one memtool command line. `convert` does `memtool convert`; without it that command says
// it is not built in.
int run(int argc, char** argv, std::ostream& out, std::ostream& err, ConvertCommand convert);

}  // namespace memtool
