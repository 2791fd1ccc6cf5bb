#pragma once

#include <string_view>

namespace memtool {

// The commands that draw through cairo, which only memtool-draw and memtool-export load: their
// names and the lines --help gives them, which memtool lists without loading them.
struct DrawingCommandName {
    const char* name;
    const char* description;
};
extern const DrawingCommandName kModelCommandName;
extern const DrawingCommandName kGeoMapCommandName;
extern const DrawingCommandName kPageCommandName;
extern const DrawingCommandName kBlockCommandName;

// Whether memtool leaves the command to memtool-draw.
bool isDrawingCommand(std::string_view command);

// Whether a geomap command line asks for what only memtool-export writes.
bool geoMapWantsGdal(int argc, char** argv);

}  // namespace memtool
