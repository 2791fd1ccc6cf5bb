#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "memtool/ExitCode.h"

namespace CLI {
class App;
}

namespace memtool {

struct ConvertRequest {
    std::vector<std::string> inputs;
    std::string outDir;
    std::string name;
    std::string at;     // "X,Y" for a 10 m sheet, empty for the 50 m sheet
    unsigned jobs = 0;  // files read and sheets made at once; 0 for one a core
};
using ConvertCommand = int (*)(const ConvertRequest&, std::ostream& out, std::ostream& err);

// The commands that draw through cairo (model, geomap, page, block), which only memtool-draw and
// memtool-export load, so that no other command starts with cairo and the font and X libraries
// it brings: those programs give the commands here before they run the command line. Without them
// each command is only listed, for --help, and memtool hands it to memtool-draw.
struct DrawingCommand {
    CLI::App* app = nullptr;
    std::function<int(std::ostream& out, std::ostream& err)> run;
};
using DrawingCommandAdder = DrawingCommand (*)(CLI::App& app);
struct DrawingCommands {
    DrawingCommandAdder model = nullptr;
    DrawingCommandAdder geoMap = nullptr;
    DrawingCommandAdder page = nullptr;
    DrawingCommandAdder block = nullptr;
};
void giveDrawingCommands(DrawingCommands commands);

// Runs one memtool command line. `convert` does `memtool convert`; without it that command says
// it is not built in.
int run(int argc, char** argv, std::ostream& out, std::ostream& err, ConvertCommand convert);

}  // namespace memtool
