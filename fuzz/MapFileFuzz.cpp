// A geological map file from anywhere: its reading either refuses with the MapFileError it
// documents or gives a map that is written back to a text that reads the same, and that is laid
// on a sheet or refused with a MapFileError. Anything else is a finding.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    geomap::MapDocument map;
    try {
        map = geomap::parseMapText(text, "map.json");
    } catch (const geomap::MapFileError&) {
        return 0;
    }
    const std::string written = geomap::mapFileText(map);
    require(geomap::mapFileText(geomap::parseMapText(written, "again.json")) == written);
    static const auto ground = [] {
        auto grid = std::make_unique<sheet::ElevationGrid>();
        for (int column = 1; column <= 200; ++column) {
            for (int row = 1; row <= 200; ++row) {
                grid->set(column, row, static_cast<std::int16_t>(column + row));
            }
        }
        return grid;
    }();
    try {
        geomap::layMap(map, *ground,
                       {geology::GridFrame::squareCells(50), std::nullopt, std::nullopt, false},
                       "map.json");
    } catch (const geomap::MapFileError&) {
    }
    return 0;
}
