#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "convert/DemTile.h"
#include "convert/Mesh.h"

namespace convert {

// A position in seconds of arc on the datum of the tiles it is looked up in.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

// What one sheet is made from.
struct SheetSources {
    std::string datum;                      // of every file below
    std::vector<std::string> files;         // in name order
    std::vector<std::string> missingParts;  // third-level meshes of the sheet no file covers
    int year = 0;                           // the latest development year of the files, or 0
};

// The tiles of a conversion, kept by datum and grid: a DEM10 file and the DEM5 files of the same
// area are separate grids, and a sheet takes each point from the finest grid with data there.
// A copy (see around()) shares the tiles and is not changed by what is added to or dropped from
// the original after, so a copy can make sheets on another thread while the original takes more
// tiles.
class TileSet {
  public:
    // A tile of a mesh already held on the same grid and datum fills only the cells the earlier
    // ones left without data: where two files of one mesh overlap (a DEM5A and a DEM5B file, say),
    // the one added first wins.
    // Throws ConvertError naming the tile's file when the tiles held would then have more than
    // kMostCellsHeld cells together.
    void add(DemTile tile);

    // Drops the tiles of the sheet's meshes, once no sheet still to be made needs them.
    void release(const Mesh& sheet);

    // A sheet's DEM10 and DEM5 files on one datum come to 4.2 million cells: this is room for
    // the sheets a batch waits on at one time, 64 MB of cells.
    static constexpr std::size_t kMostCellsHeld = 16'000'000;

    // A copy holding only the tiles that lie in `sheets`.
    TileSet copyOf(const std::vector<Mesh>& sheets) const;

    // Of the tiles held now.
    std::size_t cellsHeld() const { return cellsHeld_; }

    // The sheets (second-level meshes) that any tile lies in, in code order.
    std::vector<Mesh> sheets() const;

    // Throws ConvertError when files of the sheet are on different datums.
    SheetSources sourcesOf(const Mesh& sheet) const;

    // The elevation in metres at a point, from the tiles on `datum`: bilinear in the finest grid
    // that has enough data around the point (see bilinear()), else in the next coarser one.
    std::optional<double> elevationAt(const std::string& datum, GeoPoint point) const;

  private:
    struct Held {
        std::shared_ptr<DemTile> tile;  // changed only while no copy shares it
        std::vector<std::string> sources;
    };
    struct Grid {
        std::string datum;
        Mesh::Level level;
        int columns;  // cells per mesh
        int rows;
        std::map<std::pair<int, int>, Held> tiles;  // by mesh (row, column)

        double cellArea() const;
        std::optional<double> elevationAt(GeoPoint point) const;
    };

    std::vector<Grid> grids_;  // finest first
    std::size_t cellsHeld_ = 0;
};

}  // namespace convert
