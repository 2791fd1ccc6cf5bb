#include <iostream>

#include "AtomicFile.h"
#include "ExportCommand.h"
#include "LastResort.h"

// `memtool export` runs this program with the same command line.
int main(int argc, char** argv) {
    sheet::ignoreFileSizeSignal();
    return memtool::withLastResort(
        [&] { return memtool::exportCommand(argc, argv, std::cout, std::cerr); }, std::cerr);
}
