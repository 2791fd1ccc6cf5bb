#pragma once

#include <array>
#include <string>
#include <vector>

#include "cutfiles/ModelLayout.h"

namespace cutfiles {

struct Vertex {
    float x;  // east, mm
    float y;  // north, mm
    float z;  // up, mm
    bool operator==(const Vertex&) const = default;
};
using Triangle = std::array<Vertex, 3>;  // anticlockwise seen from outside

// The stepped model as a closed surface: every cell of the sheet on a base of `baseMm`, each
// cell with data raised by one board for every layer that holds it, at the material's scale.
// Where two cells of the same height meet only at a corner between two lower ones, their walls
// pass that corner a micrometre apart, so no edge is shared by more than two triangles.
std::vector<Triangle> steppedSolid(const SheetModel& sheet, const Material& material,
                                   double baseMm);

// The smooth surface through the cell centres, on the same footprint, base and vertical scale
// (the sheet's edges at the edge cells' heights): the lowest
// layer's lower bound at one board above the base, every interval one board more.
std::vector<Triangle> smoothSolid(const SheetModel& sheet, const Material& material, double baseMm);

// Binary STL, little-endian, with each triangle's normal.
std::string stlBytes(const std::vector<Triangle>& triangles, const std::string& name);

}  // namespace cutfiles
