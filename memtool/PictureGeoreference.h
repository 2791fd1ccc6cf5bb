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

// The world file and coordinate system beside a map picture memtool wrote of a sheet, as the
// window's save writes them; for an enlarged sheet whose window is known neither from `corner`
// nor from its name, a note on `err` instead. A sheet read without `enlarged` that may be an
// enlarged one (sheet::mayBeEnlargedSheet) is placed as one: its header's corners are not its own.
void georeferencePicture(const sheet::ViewerSheet& read, bool enlarged,
                         const std::filesystem::path& sheet, const std::filesystem::path& picture,
                         std::optional<geo::WindowCorner> corner, std::optional<geo::Datum> datum,
                         std::ostream& err);

}  // namespace memtool
