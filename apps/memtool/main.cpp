#include <iostream>

#include "Cli.h"

int main(int argc, char** argv) {
    return memtool::run(argc, argv, std::cout, std::cerr);
}
