#pragma once

#include <filesystem>
#include <optional>

#include "geo/MapPlacement.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

// Where a sheet memtool read lies on the ground, for every file it places there. A sheet read
// without --enlarged that may be an enlarged one (sheet::mayBeEnlargedSheet) is placed as one,
// by its window: its header's corners are its whole source's, not its own.
std::optional<geo::MapPlacement> sheetPlacement(const sheet::ViewerSheet& read,
                                                const std::filesystem::path& sheet, bool enlarged,
                                                std::optional<geo::WindowCorner> corner,
                                                std::optional<geo::Datum> datum);

}  // namespace memtool
