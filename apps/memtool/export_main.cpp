#include <iostream>

#include <cstring>

#include "geo/TraceGeoJson.h"
#include "geo/VectorFile.h"
#include "geomap/MapGeoPackage.h"
#include "memtool/Cli.h"
#include "memtool/DrawingCommands.h"
#include "memtool/EnglishTable.h"
#include "memtool/ExportCommand.h"
#include "memtool/GeoMapCommand.h"
#include "memtool/LastResort.h"
#include "memtool/OutcropCommand.h"
#include "memtool/StandardOutput.h"
#include "sheet/AtomicFile.h"

// `memtool export`, `memtool outcrop` that writes a GeoPackage or GIS layers, and `memtool geomap`
// that writes a GeoPackage or a depth, run this program with the same command line.
int main(int argc, char** argv) {
    memtool::speakEnglish();
    sheet::ignoreFileSizeSignal();
    memtool::StandardOutput out;
    int status = 0;
    if (argc > 1 && (std::strcmp(argv[1], "outcrop") == 0 || std::strcmp(argv[1], "geomap") == 0)) {
        memtool::setGeoPackageWriter(geo::writeGeoPackage);
        memtool::setGisLayerWriters({geo::writeTraceGeoJson, geo::writeTraceGeoPackage});
        memtool::giveDrawingCommands(memtool::drawingCommands());
        memtool::setGeoMapWriters({geomap::writeMapGeoPackage, geomap::writeDepthGeoTiff});
        status = memtool::withLastResort(
            [&] { return memtool::run(argc, argv, out.stream(), std::cerr, nullptr); }, std::cerr);
    } else {
        status = memtool::withLastResort(
            [&] { return memtool::exportCommand(argc, argv, out.stream(), std::cerr); }, std::cerr);
    }
    return out.finish(status, std::cerr);
}
