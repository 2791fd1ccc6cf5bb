#pragma once

#include <string>

#include "geomap/GeologicalMap.h"
#include "geomap/MapDocument.h"
#include "memtool/SheetFrame.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

// A map file given beside a sheet, as `page`, `block` and `model` take one: read and checked, and
// refused (geomap::MapFileError) when the sheet it names is not the sheet given.
geomap::MapDocument mapFileOf(const std::string& mapFile, const std::string& sheetPath);

// The map laid on the sheet in the command's frame: on the ground, or the window's square cells
// and its tools' reading of positions with --nominal-cells.
geomap::GeologicalMap mapOnSheet(const geomap::MapDocument& map, const std::string& mapFile,
                                 const sheet::ViewerSheet& sheet, const SheetFrame& frame);

}  // namespace memtool
