#include <iostream>

#include <cstring>

#include "AtomicFile.h"
#include "Cli.h"
#include "EnglishTable.h"
#include "ExportCommand.h"
#include "LastResort.h"
#include "OutcropCommand.h"
#include "VectorFile.h"

// `memtool export`, and `memtool outcrop` that writes a GeoPackage, run this program with the
// same command line.
int main(int argc, char** argv) {
    memtool::speakEnglish();
    sheet::ignoreFileSizeSignal();
    if (argc > 1 && std::strcmp(argv[1], "outcrop") == 0) {
        memtool::setGeoPackageWriter(geo::writeGeoPackage);
        return memtool::withLastResort(
            [&] { return memtool::run(argc, argv, std::cout, std::cerr, nullptr); }, std::cerr);
    }
    return memtool::withLastResort(
        [&] { return memtool::exportCommand(argc, argv, std::cout, std::cerr); }, std::cerr);
}
