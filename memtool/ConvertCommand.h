#pragma once

#include <ostream>

#include "memtool/Cli.h"

namespace memtool {

// `memtool convert`: sheets from the agency's DEM downloads. Kept apart from the other commands,
// so that only the program that converts loads the XML and zip libraries.
int convertSheets(const ConvertRequest& request, std::ostream& out, std::ostream& err);

}  // namespace memtool
