/*
 * Keeps elevation tiles in grids of one datum, mesh level and cell count, ordered from fine to
 * coarse, and looks points up in them. add() places or merges a tile, elevationAt() tries the
 * grids in order, and copyOf() hands out a set that shares the tiles through shared pointers.
 * cellsHeld_ follows each tile added or released, and add() checks its limit against it.
 */
#include "convert/TileSet.h"

#include <algorithm>
#include <limits>
#include <set>

#include "convert/Bilinear.h"
#include "convert/ConvertError.h"

namespace convert {

namespace {

// Division in C++ rounds towards zero, which would put cell -1 in mesh 0. With 225 cells to a
// mesh, -1 / 225 is 0, 0 * 225 is above -1, and the result is -1, the mesh before.
int floorDivide(int value, int divisor) {
    int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

}  // namespace

// In square seconds, so that grids of different mesh levels compare: 225 by 150 cells over 45" by
// 30" give 0.04, and 1125 by 750 over 450" by 300" give 0.16.
double TileSet::Grid::cellArea() const {
    const Mesh mesh{level, 0, 0};
    return static_cast<double>(mesh.widthSeconds()) / columns * mesh.heightSeconds() / rows;
}

std::optional<double> TileSet::Grid::elevationAt(GeoPoint point) const {
    const Mesh mesh{level, 0, 0};
    // Grid positions count cells east from 100° E and north from the equator, so that cells of
    // neighbouring tiles are neighbours here too; cell centres lie at whole numbers.
    const double u = (point.longitude - mesh.westSeconds()) * columns / mesh.widthSeconds() - 0.5;
    const double v = point.latitude * rows / mesh.heightSeconds() - 0.5;
    return bilinear(u, v, [&](int column, int row) {
        // The four cells around a point may lie in different tiles. With 1125 columns, column 1124
        // is the last of mesh 0 and column 1125 is the first of mesh 1.
        const int meshColumn = floorDivide(column, columns);
        const int meshRow = floorDivide(row, rows);
        auto held = tiles.find({meshRow, meshColumn});
        if (held == tiles.end()) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        // Tiles hold their rows from the north.
        return held->second.tile->at(column - meshColumn * columns,
                                     rows - 1 - (row - meshRow * rows));
    });
}

void TileSet::add(DemTile tile) {
    auto grid = std::find_if(grids_.begin(), grids_.end(), [&](const Grid& g) {
        return g.datum == tile.datum && g.level == tile.mesh.level && g.columns == tile.columns &&
               g.rows == tile.rows;
    });
    if (grid == grids_.end()) {
        Grid added{tile.datum, tile.mesh.level, tile.columns, tile.rows, {}};
        // Inserting before the first coarser grid keeps grids_ finest first, the order
        // elevationAt() relies on.
        auto coarser = std::find_if(grids_.begin(), grids_.end(),
                                    [&](const Grid& g) { return g.cellArea() > added.cellArea(); });
        grid = grids_.insert(coarser, std::move(added));
    }
    auto [held, added] = grid->tiles.try_emplace({tile.mesh.row, tile.mesh.column});
    if (added) {
        if (cellsHeld_ + tile.metres.size() > kMostCellsHeld) {
            // The entry just made has no tile yet, and release() or sheets() would follow its null
            // pointer if it stayed.
            grid->tiles.erase(held);
            throw ConvertError(tile.source + "\nMore than " + std::to_string(kMostCellsHeld) +
                               " cells held at once (too many grids of the same place)");
        }
        cellsHeld_ += tile.metres.size();
        // The source and the size are read before the tile is moved from.
        held->second.sources.push_back(tile.source);
        held->second.tile = std::make_shared<DemTile>(std::move(tile));
        return;
    }
    // A set from copyOf() may point at this same tile; filling it in place would change that set's
    // elevations too.
    if (held->second.tile.use_count() > 1) {
        held->second.tile = std::make_shared<DemTile>(*held->second.tile);
    }
    DemTile& kept = *held->second.tile;
    // Both tiles have the grid's columns and rows, so one index is one place, and cellsHeld_ stays
    // as it is.
    for (std::size_t cell = 0; cell < kept.metres.size(); ++cell) {
        if (!hasData(kept.metres[cell])) {
            kept.metres[cell] = tile.metres[cell];
        }
    }
    kept.year = std::max(kept.year, tile.year);
    held->second.sources.push_back(tile.source);
}

// Third-level tiles go with the sheet they lie in. The count drops at once, but a tile's memory
// stays until the last set sharing it lets go.
void TileSet::release(const Mesh& sheet) {
    for (Grid& grid : grids_) {
        std::erase_if(grid.tiles, [&](const auto& entry) {
            const DemTile& tile = *entry.second.tile;
            if (tile.mesh.sheet() != sheet) {
                return false;
            }
            cellsHeld_ -= tile.metres.size();
            return true;
        });
    }
}

TileSet TileSet::copyOf(const std::vector<Mesh>& sheets) const {
    TileSet copy;
    for (const Grid& grid : grids_) {
        // Grids are copied even when no tile of theirs is, in the same order, so the copy is
        // finest first as well.
        Grid& copied =
            copy.grids_.emplace_back(Grid{grid.datum, grid.level, grid.columns, grid.rows, {}});
        for (const auto& [at, held] : grid.tiles) {
            if (std::find(sheets.begin(), sheets.end(), held.tile->mesh.sheet()) != sheets.end()) {
                copied.tiles.emplace(at, held);
                copy.cellsHeld_ += held.tile->metres.size();
            }
        }
    }
    return copy;
}

std::vector<Mesh> TileSet::sheets() const {
    std::set<std::string> codes;
    for (const Grid& grid : grids_) {
        for (const auto& [at, held] : grid.tiles) {
            codes.insert(held.tile->mesh.sheet().code());
        }
    }
    std::vector<Mesh> sheets;
    for (const std::string& code : codes) {
        sheets.push_back(*parseMesh(code));
    }
    return sheets;
}

// A sheet without tiles gives an empty datum, year 0 and all hundred parts as missing.
SheetSources TileSet::sourcesOf(const Mesh& sheet) const {
    SheetSources sources;
    std::map<std::string, std::string> fileOnDatum;  // one file of each datum, for the message
    std::set<Mesh> coveredParts;
    bool coveredWhole = false;
    for (const Grid& grid : grids_) {
        for (const auto& [at, held] : grid.tiles) {
            const Mesh& mesh = held.tile->mesh;
            if (mesh.sheet() != sheet) {
                continue;
            }
            fileOnDatum.try_emplace(grid.datum, held.sources.front());
            sources.datum = grid.datum;
            sources.files.insert(sources.files.end(), held.sources.begin(), held.sources.end());
            sources.year = std::max(sources.year, held.tile->year);
            // One second-level tile covers the whole sheet, so no parts are then listed as
            // missing, whatever the third-level files leave out.
            coveredWhole = coveredWhole || mesh.level == Mesh::Level::Second;
            coveredParts.insert(mesh);
        }
    }
    if (fileOnDatum.size() > 1) {
        std::string files;
        for (const auto& [datum, file] : fileOnDatum) {
            files += (files.empty() ? " " : ", ") + file + " (" + datum + ")";
        }
        throw ConvertError(sheet.code() + "\nFiles on different datums are mixed:" + files);
    }
    std::sort(sources.files.begin(), sources.files.end());
    for (int row = 0; row < 10 && !coveredWhole; ++row) {
        for (int column = 0; column < 10; ++column) {
            // A sheet in row 54 has its parts in rows 540 to 549, and likewise for columns.
            Mesh part{Mesh::Level::Third, sheet.row * 10 + row, sheet.column * 10 + column};
            if (!coveredParts.contains(part)) {
                sources.missingParts.push_back(part.code());
            }
        }
    }
    return sources;
}

// Grids are not blended: a point the finest grid has no answer for is taken wholly from the next
// one on the same datum, and gives nothing when none answers.
std::optional<double> TileSet::elevationAt(const std::string& datum, GeoPoint point) const {
    for (const Grid& grid : grids_) {
        if (grid.datum != datum) {
            continue;
        }
        if (auto metres = grid.elevationAt(point)) {
            return metres;
        }
    }
    return std::nullopt;
}

}  // namespace convert
