#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "convert/Mesh.h"

namespace convert {

// One DEM file's grid: the mesh it covers, divided into columns × rows cells of equal size.
struct DemTile {
    std::string source;  // the file, as messages name it
    Mesh mesh;
    int columns = 0;    // west to east
    int rows = 0;       // north to south
    std::string datum;  // "JGD2000", "JGD2011" or "JGD2024"
    int year = 0;       // of the data's development date; 0 when the file gives none
    // Metres by row from the north, west to east within a row; NaN marks a cell without data.
    // Single precision halves the memory of a large batch and keeps centimetres exact enough
    // for sheets written in tenths.
    std::vector<float> metres;

    float at(int column, int row) const {
        return metres[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(column)];
    }
};

inline bool hasData(float metres) {
    return !std::isnan(metres);
}

}  // namespace convert
