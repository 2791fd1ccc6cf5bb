/*
 * Names the drawing commands for the help and answers two questions about a command line from its
 * raw text, without CLI11. Cli.cpp lists a command under these same constants when it has no adder
 * for it, so a name changed here changes both the listing and what isDrawingCommand() accepts.
 */
#include "memtool/DrawingCommandList.h"

#include <string>

namespace memtool {

const DrawingCommandName kModelCommandName{
    "model",
    "Write cut files for a layered relief model on the model drawing's layers (one SVG a "
    "layer, an overview, a PDF), or a solid for a 3D printer (--stl)"};
const DrawingCommandName kGeoMapCommandName{
    "geomap",
    "Draw a geological map file (units, contacts, faults, unconformities; see "
    "docs/geomap.md) on its sheet as a figure with attitude symbols and a legend, and "
    "optionally its structure contours, a contact's depth, a GeoPackage and a section"};
const DrawingCommandName kPageCommandName{
    "page",
    "Make a map page for printing at a true scale (PDF or SVG): the map framed with "
    "longitude and latitude, scale bar, north arrow, legend and credit line; or, with "
    "--worksheet, an exercise and its answer"};
const DrawingCommandName kBlockCommandName{
    "block",
    "Draw the sheet as a block diagram seen obliquely (PNG, SVG or PDF): the top coloured "
    "by the drawing, the walls facing the viewer cut by the units, and a north arrow"};

// The whole name must match, case included: "page" is found, "Page" and "pag" are not.
bool isDrawingCommand(std::string_view command) {
    for (const DrawingCommandName* listed :
         {&kModelCommandName, &kGeoMapCommandName, &kPageCommandName, &kBlockCommandName}) {
        if (command == listed->name) {
            return true;
        }
    }
    return false;
}

// Starts at 2 to pass over the program and the command name. An option may carry its value after a
// space or after "=", so both spellings are looked for.
bool geoMapWantsGdal(int argc, char** argv) {
    for (int k = 2; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument == "--gpkg" || argument.starts_with("--gpkg=") || argument == "--depth" ||
            argument.starts_with("--depth=")) {
            return true;
        }
    }
    return false;
}

}  // namespace memtool
