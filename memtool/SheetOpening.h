#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "sheet/ViewerSheet.h"

namespace memtool {

// A sheet a command works on, read exactly as the viewers read it; throws sheet::SheetError with
// their own message for a file they would refuse. What a reader of the results must know about
// the file (records that end early, a name that says it is an enlarged sheet read as a 50 m one)
// is warned of on `err`.
std::unique_ptr<sheet::ViewerSheet> openSheet(const std::filesystem::path& path, bool enlarged,
                                              std::ostream& err);

}  // namespace memtool
