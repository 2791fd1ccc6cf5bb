#include <iostream>

#include "AtomicFile.h"
#include "Cli.h"
#include "ConvertCommand.h"
#include "LastResort.h"

// `memtool convert` runs this program with the same command line.
int main(int argc, char** argv) {
    sheet::ignoreFileSizeSignal();
    return memtool::withLastResort(
        [&] { return memtool::run(argc, argv, std::cout, std::cerr, memtool::convertSheets); },
        std::cerr);
}
