#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "geo/MapPlacement.h"
#include "memtool/OutputGuard.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

// A map picture with the files georeferencePicture may write beside it; "-", standard output,
// has none.
OutputFiles pictureFiles(const std::filesystem::path& picture);

// The world file and coordinate system beside a map picture memtool wrote of `sheet`, as the
// window's save writes them, at the sheet's placement (sheetPlacement); without one, a note on
// `err` instead that says how its place becomes known. The placement is found before the picture
// is written, so that a sheet whose place cannot be read (a broken datum file) leaves an earlier
// picture and its world file together as they were.
void georeferencePicture(const std::optional<geo::MapPlacement>& placement, bool enlarged,
                         const std::filesystem::path& sheet, const std::filesystem::path& picture,
                         std::ostream& err);

}  // namespace memtool
