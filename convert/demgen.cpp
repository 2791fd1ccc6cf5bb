// demgen: writes a full-size synthetic DEM10B file, for trying the converter and for its
// benchmark without the agency's data.

#include <exception>
#include <iostream>

#include "AtomicFile.h"
#include "Mesh.h"
#include "SyntheticDem.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: demgen OUT.xml [SHEET-CODE]   (default sheet 523877)\n";
        return 2;
    }
    auto sheet = convert::parseMesh(argc == 3 ? argv[2] : "523877");
    if (!sheet || sheet->level != convert::Mesh::Level::Second) {
        std::cerr << "demgen: not a six-digit sheet code: " << argv[2] << '\n';
        return 2;
    }
    try {
        sheet::writeFileAtomically(argv[1], convert::syntheticDem10b(*sheet));
    } catch (const std::exception& e) {
        std::cerr << "demgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
