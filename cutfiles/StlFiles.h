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

// A part of the sheet's plan, in cells: x east of the west edge, y south of the north edge. A
// solid split for a printer is cut through the middles of cells, so that the faces of two tiles
// that meet are the same.
struct SolidPart {
    double west = 0;
    double north = 0;
    double east = CellMask::kCells;
    double south = CellMask::kCells;
    bool operator==(const SolidPart&) const = default;
};

// The parts of the solid that each fit a printer's bed, row by row from the north-west: as few
// columns and rows as fit, cut through the middles of cells. Throws ModelTooLarge where a half
// cell is larger than the bed.
std::vector<SolidPart> solidTiles(const SheetModel& sheet, const Material& material, Bed bed);

// The stepped model as a closed surface: every cell of the part on a base of `baseMm` (none
// where it is 0, and then no solid under cells without data), each cell with data raised by
// one board for every layer that holds it, at the material's scale. Faces that lie in one plane
// and meet are one face, so the surface takes a fraction of a triangle pair a cell. Where two
// parts of the solid meet only at a corner, each has its own vertex there, a micrometre
// towards itself, so that every edge joins two triangles and every vertex one fan of them.
std::vector<Triangle> steppedSolid(const SheetModel& sheet, const Material& material, double baseMm,
                                   const SolidPart& part = {});

// The smooth surface through the cell centres, on the same footprint, base and vertical scale
// (the sheet's edges at the edge cells' heights): the lowest layer's lower bound at one board
// above the base, every interval one board more. Throws std::invalid_argument for a sheet with
// cells without data and no base, whose surface would meet the bottom there.
std::vector<Triangle> smoothSolid(const SheetModel& sheet, const Material& material, double baseMm,
                                  const SolidPart& part = {});

// Binary STL, little-endian, with each triangle's normal.
std::string stlBytes(const std::vector<Triangle>& triangles, const std::string& name);

}  // namespace cutfiles
