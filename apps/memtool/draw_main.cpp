#include <malloc.h>

#include <iostream>

#include "memtool/Cli.h"
#include "memtool/DrawingCommands.h"
#include "memtool/EnglishTable.h"
#include "memtool/LastResort.h"
#include "memtool/StandardOutput.h"
#include "sheet/AtomicFile.h"

// `memtool model`, `memtool page`, `memtool block` and `memtool geomap` that writes neither a
// GeoPackage nor a depth run this program with the same command line.
int main(int argc, char** argv) {
    memtool::speakEnglish();
    sheet::ignoreFileSizeSignal();
    memtool::giveDrawingCommands(memtool::drawingCommands());
    // As memtool itself, where these commands ran before: the model's layers' large blocks stay
    // with the process between layers rather than going back to the system after each. The layers
    // are built and their files made on every core; the threads share one heap, as a heap of its
    // own for each reserves 64 MB of address space, past what a limited process may have.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 1);
    memtool::StandardOutput out;
    const int status = memtool::withLastResort(
        [&] { return memtool::run(argc, argv, out.stream(), std::cerr, nullptr); }, std::cerr);
    return out.finish(status, std::cerr);
}
