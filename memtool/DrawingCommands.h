#pragma once

#include "memtool/Cli.h"

namespace memtool {

// The commands that draw through cairo, for memtool-draw and memtool-export to give to run().
DrawingCommands drawingCommands();

}  // namespace memtool
