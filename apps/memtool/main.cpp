#include <malloc.h>

#include <iostream>

#include "Cli.h"

int main(int argc, char** argv) {
    // Each sheet takes a few large blocks that the next sheet needs again. Left to its defaults
    // the allocator hands them back to the system after every sheet, and with several threads
    // reading sheets that costs more than the reading itself.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    return memtool::run(argc, argv, std::cout, std::cerr);
}
