#include "cutfiles/MapGeology.h"

#include <memory>

#include "geomap/MapCells.h"
#include "geomap/MapLines.h"
#include "sheet/ElevationGrid.h"

namespace cutfiles {

CardGeology mapGeology(const geomap::GeologicalMap& map, const geology::GridFrame& frame) {
    CardGeology geology;
    for (const geomap::Unit& unit : map.units()) {
        geology.units.push_back({unit.name, unit.colour});
    }
    // The level geology is asked for from any thread and after the map is gone: it keeps its
    // own copy.
    auto kept = std::make_shared<const geomap::GeologicalMap>(map);
    geology.atLevel = [kept, frame](double elevation) {
        // A card's top is the map's ground laid level at its height: the map's own reading of
        // the ground gives the units and the lines there.
        auto level = std::make_unique<sheet::ElevationGrid>();
        level->fill(static_cast<std::int16_t>(elevation));
        const geomap::MapCells cells(*kept, *level, frame);
        LevelGeology geology;
        geology.unitOfCell.assign(200 * 200, -1);
        for (int column = 1; column <= 200; ++column) {
            for (int row = 1; row <= 200; ++row) {
                if (std::optional<std::size_t> unit = cells.unitOf(column, row)) {
                    geology.unitOfCell[static_cast<std::size_t>(column - 1) * 200 +
                                       static_cast<std::size_t>(row - 1)] =
                        static_cast<std::int16_t>(*unit);
                }
            }
        }
        std::vector<geomap::MapLine> lines = geomap::contactLines(*kept, cells);
        for (geomap::MapLine& fault : geomap::faultLines(*kept, cells)) {
            lines.push_back(std::move(fault));
        }
        for (const geomap::MapLine& line : lines) {
            for (const geo::Polyline& polyline : line.lines) {
                std::vector<CellPoint> points;
                for (const geo::SheetPoint& p : polyline) {
                    points.push_back({p.x, p.y});
                }
                geology.lines.push_back(std::move(points));
            }
        }
        return geology;
    };
    return geology;
}

}  // namespace cutfiles
