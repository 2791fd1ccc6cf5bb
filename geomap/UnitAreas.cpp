#include "geomap/UnitAreas.h"

namespace geomap {

std::vector<UnitArea> unitAreas(const MapCells& cells, std::size_t unitCount) {
    std::vector<UnitArea> areas;
    auto areaOf = [&](std::optional<std::size_t> unit) {
        // The cells of the area are the ones "above a plane" at 0, every other cell without data.
        const geo::PlaneDifference difference(
            [&](int column, int row) { return cells.unitOf(column, row) == unit ? 0 : -1; },
            [](int, int) { return 0.0; });
        std::vector<geo::Polygon> polygons = geo::regionsAbovePlane(difference);
        if (!polygons.empty()) {
            areas.push_back({unit, std::move(polygons)});
        }
    };
    for (std::size_t unit = 0; unit < unitCount; ++unit) {
        areaOf(unit);
    }
    areaOf(std::nullopt);
    return areas;
}

}  // namespace geomap
