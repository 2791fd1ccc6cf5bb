#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "AtomicFile.h"
#include "Cli.h"
#include "LastResort.h"

int main(int argc, char** argv) {
    sheet::ignoreFileSizeSignal();
    // The converter is a program of its own beside this one, so that the other commands do not
    // load the XML and zip libraries it needs.
    if (argc > 1 && std::strcmp(argv[1], "convert") == 0) {
        std::error_code unknown;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unknown);
        if (unknown) {
            std::cerr << "memtool: cannot find memtool-convert beside this program: "
                      << unknown.message() << "\n";
            return memtool::kBadInput;
        }
        std::string converter = (self.parent_path() / "memtool-convert").string();
        execv(converter.c_str(), argv);
        std::cerr << "memtool: cannot start " << converter << ": " << std::strerror(errno) << "\n";
        return memtool::kBadInput;
    }
    // Each sheet takes a few large blocks that the next sheet needs again. Left to its defaults
    // the allocator hands them back to the system after every sheet, and with several threads
    // reading sheets that costs more than the reading itself.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    return memtool::withLastResort(
        [&] { return memtool::run(argc, argv, std::cout, std::cerr, nullptr); }, std::cerr);
}
