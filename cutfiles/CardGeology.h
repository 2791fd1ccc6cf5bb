#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cutfiles {

// A point of the sheet in cells: x east of its west edge, y south of its north edge; the centre
// of cell (column, row) is (column - 0.5, row - 0.5).
struct CellPoint {
    double x;
    double y;
};

// A unit of rock the cards are coloured by: a bed, a formation.
struct GeologicUnit {
    std::string name;
    std::uint32_t colour;  // 0xRRGGBB
};

// What the geology shows on a level surface across the sheet, as on the top of a card.
struct LevelGeology {
    // The unit at each cell's centre on the level, as an index of the units, or -1 where there
    // is none; cell (column, row) at (column - 1) * 200 + row - 1.
    std::vector<std::int16_t> unitOfCell;
    // Where the boundaries between units, and any other lines the geology draws (a fault, the
    // plane the units are laid on), cross the level.
    std::vector<std::vector<CellPoint>> lines;
};

// The geology the cards carry: whatever model of it (a plane and beds laid on it, a map of
// contacts and faults) gives, for the height of a card's top, the unit under every cell and
// the lines to etch. `atLevel` is called from any thread.
struct CardGeology {
    std::vector<GeologicUnit> units;
    std::function<LevelGeology(double elevationMetres)> atLevel;
};

}  // namespace cutfiles
