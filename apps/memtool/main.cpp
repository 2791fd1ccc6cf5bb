#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "memtool/Cli.h"
#include "memtool/DrawingCommandList.h"
#include "memtool/EnglishTable.h"
#include "memtool/LastResort.h"
#include "memtool/OutcropCommand.h"
#include "memtool/StandardOutput.h"
#include "sheet/AtomicFile.h"

namespace {

// Runs the program beside this one that does the command, with the same command line; returns
// only when it cannot be started.
int runBeside(const char* program, char** argv) {
    std::error_code unknown;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unknown);
    if (unknown) {
        std::cerr << "memtool: cannot find " << program
                  << " beside this program: " << unknown.message() << "\n";
        return memtool::kBadInput;
    }
    std::string path = (self.parent_path() / program).string();
    execv(path.c_str(), argv);
    std::cerr << "memtool: cannot start " << path << ": " << std::strerror(errno) << "\n";
    return memtool::kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
    memtool::speakEnglish();
    sheet::ignoreFileSizeSignal();
    // The converter, the drawings' writer and the writer of GeoTIFFs, GeoPackages and GeoJSON on
    // WGS 84 are programs of their own beside this one, so that the other commands do not load
    // the XML, zip, cairo, GDAL and PROJ libraries they need.
    if (argc > 1 && std::strcmp(argv[1], "convert") == 0) {
        return runBeside("memtool-convert", argv);
    }
    if (argc > 1 &&
        (std::strcmp(argv[1], "export") == 0 ||
         (std::strcmp(argv[1], "outcrop") == 0 && memtool::wantsGdal(argc, argv)) ||
         (std::strcmp(argv[1], "geomap") == 0 && memtool::geoMapWantsGdal(argc, argv)))) {
        return runBeside("memtool-export", argv);
    }
    if (argc > 1 && memtool::isDrawingCommand(argv[1])) {
        return runBeside("memtool-draw", argv);
    }
    // Each sheet takes a few large blocks that the next sheet needs again. Left to its defaults
    // the allocator hands them back to the system after every sheet, and with several threads
    // reading sheets that costs more than the reading itself.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    memtool::StandardOutput out;
    const int status = memtool::withLastResort(
        [&] { return memtool::run(argc, argv, out.stream(), std::cerr, nullptr); }, std::cerr);
    return out.finish(status, std::cerr);
}
