#include <malloc.h>

#include <iostream>

#include "memtool/Cli.h"
#include "memtool/ConvertCommand.h"
#include "memtool/EnglishTable.h"
#include "memtool/LastResort.h"
#include "memtool/StandardOutput.h"
#include "sheet/AtomicFile.h"

// `memtool convert` runs this program with the same command line.
int main(int argc, char** argv) {
    memtool::speakEnglish();
    sheet::ignoreFileSizeSignal();
    // Documents and tiles, megabytes each, are read on several threads. A fixed threshold keeps
    // each in a mapping of its own that goes back to the system when it is freed; the allocator's
    // own threshold would grow to their size and keep them in heaps that hold on to what is
    // freed, past the batch's memory bound. The little else the threads allocate shares one heap:
    // a heap of its own for each thread reserves 64 MB of address space.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_ARENA_MAX, 1);
    memtool::StandardOutput out;
    const int status = memtool::withLastResort(
        [&] { return memtool::run(argc, argv, out.stream(), std::cerr, memtool::convertSheets); },
        std::cerr);
    return out.finish(status, std::cerr);
}
