/*
 * Converts between mesh codes and the row and column numbers that count meshes at their own level.
 */
#include "convert/Mesh.h"

#include <cstdio>

namespace convert {

std::string Mesh::code() const {
    char text[64];
    if (level == Level::Second) {
        // Row 428, column 317 gives 53, 39, 4 and 5: "533945".
        std::snprintf(text, sizeof text, "%02d%02d%d%d", row / 8, column / 8, row % 8, column % 8);
    } else {
        std::snprintf(text, sizeof text, "%02d%02d%d%d%d%d", row / 80, column / 80, row / 10 % 8,
                      column / 10 % 8, row % 10, column % 10);
    }
    return text;
}

Mesh Mesh::sheet() const {
    // Ten third-level meshes span a sheet each way, so the division drops the last digit.
    return level == Level::Second ? *this : Mesh{Level::Second, row / 10, column / 10};
}

std::optional<Mesh> parseMesh(std::string_view code) {
    if (code.size() != 6 && code.size() != 8) {
        return std::nullopt;
    }
    // Checked before any arithmetic, as digit() is only right for '0' to '9'.
    for (char c : code) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    auto digit = [&](std::size_t i) { return code[i] - '0'; };
    // A first-level square holds 8 × 8 second-level meshes, numbered 0 to 7 each way.
    if (digit(4) > 7 || digit(5) > 7) {
        return std::nullopt;
    }
    // "533945" gives row 53 * 8 + 4 = 428 and column 39 * 8 + 5 = 317; a further "67" makes them
    // 4286 and 3177.
    Mesh mesh{Mesh::Level::Second, (digit(0) * 10 + digit(1)) * 8 + digit(4),
              (digit(2) * 10 + digit(3)) * 8 + digit(5)};
    if (code.size() == 8) {
        mesh = {Mesh::Level::Third, mesh.row * 10 + digit(6), mesh.column * 10 + digit(7)};
    }
    return mesh;
}

}  // namespace convert
