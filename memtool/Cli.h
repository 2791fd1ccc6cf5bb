#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "memtool/ExitCode.h"

namespace memtool {

struct ConvertRequest {
    std::vector<std::string> inputs;
    std::string outDir;
    std::string name;
    std::string at;     // "X,Y" for a 10 m sheet, empty for the 50 m sheet
    unsigned jobs = 0;  // files read and sheets made at once; 0 for one a core
};
using ConvertCommand = int (*)(const ConvertRequest&, std::ostream& out, std::ostream& err);

// Runs one memtool command line. `convert` does `memtool convert`; without it that command says
// it is not built in.
int run(int argc, char** argv, std::ostream& out, std::ostream& err, ConvertCommand convert);

}  // namespace memtool
