/*
 * Converts sheets in a process of its own, handing convertSheets to the command runner that the
 * memtool programs share.
 */
#include <iostream>

#include "convert/AllocatorSettings.h"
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
    convert::setAllocatorForConversions();
    memtool::StandardOutput out;
    const int status = memtool::withLastResort(
        [&] { return memtool::run(argc, argv, out.stream(), std::cerr, memtool::convertSheets); },
        std::cerr);
    // finish takes the run's status and has the last word on the exit code.
    return out.finish(status, std::cerr);
}
