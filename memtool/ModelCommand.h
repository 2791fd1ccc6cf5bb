#pragma once

#include <ostream>

#include "memtool/ModelOptions.h"

namespace memtool {

// `memtool model` itself: the cut files, the PDF and the solid (memtool-model).
int modelCommand(const ModelOptions& options, std::ostream& out, std::ostream& err);

}  // namespace memtool
