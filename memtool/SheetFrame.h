#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "geo/GroundFrame.h"
#include "geo/MapPlacement.h"
#include "geology/GridFrame.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

// How a command measures a sheet. On the ground, by default: its cells where they stand on the
// datum's ellipsoid. In the windows' square cells, 50 m or 10 m apart, with their arithmetic,
// when --nominal-cells asks for the window's results, and for an enlarged sheet whose window is
// not known, which is measured on square 10 m cells with a warning.
struct SheetFrame {
    geology::GridFrame grid;
    std::optional<geo::GroundFrame> ground;  // none on square cells
    std::optional<geo::MapPlacement> placement;
    bool nominal;  // the windows' own arithmetic, as --nominal-cells asks
};

SheetFrame sheetFrame(const sheet::ViewerSheet& sheet, const std::filesystem::path& path,
                      bool enlarged, bool nominal, std::optional<geo::Datum> datum,
                      std::ostream& err);

}  // namespace memtool
