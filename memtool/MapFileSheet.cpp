/*
 * Reads a map file, makes sure it belongs to the sheet given, and lays it on that sheet in the
 * command's frame.
 */
#include "memtool/MapFileSheet.h"

#include <filesystem>
#include <system_error>

#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"

namespace memtool {

geomap::MapDocument mapFileOf(const std::string& mapFile, const std::string& sheetPath) {
    geomap::MapDocument map = geomap::readMapFile(mapFile);
    const std::filesystem::path named = geomap::sheetOf(mapFile, map);
    std::error_code failed;
    // Compares the files themselves, so two spellings of one path agree. With the error code, a
    // path that cannot be looked up gives false and is refused too.
    if (!std::filesystem::equivalent(named, sheetPath, failed)) {
        throw geomap::MapFileError(mapFile + ": the map is of the sheet " + named.string() +
                                   ", not of " + sheetPath);
    }
    return map;
}

geomap::GeologicalMap mapOnSheet(const geomap::MapDocument& map, const std::string& mapFile,
                                 const sheet::ViewerSheet& sheet, const SheetFrame& frame) {
    geomap::MapFrame where{frame.grid, frame.ground, std::nullopt, frame.nominal};
    if (frame.placement) {
        where.extent = frame.placement->extent;
    }
    return geomap::layMap(map, sheet.elevation, where, mapFile);
}

}  // namespace memtool
