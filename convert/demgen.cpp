// demgen: writes a full-size synthetic DEM10B or DEM5A file, for trying the converter and for its
// benchmark without the agency's data.

#include <exception>
#include <iostream>

#include "convert/Mesh.h"
#include "convert/SyntheticDem.h"
#include "sheet/AtomicFile.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: demgen OUT.xml [CODE]   (a six-digit sheet code gives a DEM10B file,\n"
                     "       an eight-digit third-level mesh code a DEM5A file; default 523877)\n";
        return 2;
    }
    auto mesh = convert::parseMesh(argc == 3 ? argv[2] : "523877");
    if (!mesh) {
        std::cerr << "demgen: not a six- or eight-digit mesh code: " << argv[2] << '\n';
        return 2;
    }
    try {
        sheet::writeFileAtomically(argv[1], mesh->level == convert::Mesh::Level::Second
                                                ? convert::syntheticDem10b(*mesh)
                                                : convert::syntheticDem5a(*mesh));
    } catch (const std::exception& e) {
        std::cerr << "demgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
