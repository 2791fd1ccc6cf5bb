#pragma once

#include <ostream>

namespace memtool {

// `memtool export SHEET OUT.tif`: the sheet's elevations as a GeoTIFF. A program of its own
// (memtool-export), so that only it loads GDAL; the command line is memtool's, "export" first.
int exportCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace memtool
