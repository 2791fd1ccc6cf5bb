#include <iostream>

#include <cstring>

#include "geo/TraceGeoJson.h"
#include "geo/VectorFile.h"
#include "memtool/Cli.h"
#include "memtool/EnglishTable.h"
#include "memtool/ExportCommand.h"
#include "memtool/LastResort.h"
#include "memtool/OutcropCommand.h"
#include "sheet/AtomicFile.h"

// `memtool export`, and `memtool outcrop` that writes a GeoPackage or GIS layers, run this
// program with the same command line.
int main(int argc, char** argv) {
    memtool::speakEnglish();
    sheet::ignoreFileSizeSignal();
    if (argc > 1 && std::strcmp(argv[1], "outcrop") == 0) {
        memtool::setGeoPackageWriter(geo::writeGeoPackage);
        memtool::setGisLayerWriters({geo::writeTraceGeoJson, geo::writeTraceGeoPackage});
        return memtool::withLastResort(
            [&] { return memtool::run(argc, argv, std::cout, std::cerr, nullptr); }, std::cerr);
    }
    return memtool::withLastResort(
        [&] { return memtool::exportCommand(argc, argv, std::cout, std::cerr); }, std::cerr);
}
