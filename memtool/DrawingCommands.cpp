#include "memtool/DrawingCommands.h"

#include <memory>

#include "memtool/BlockCommand.h"
#include "memtool/GeoMapCommand.h"
#include "memtool/ModelCommand.h"
#include "memtool/PageCommand.h"

namespace memtool {

namespace {

// The command added to the command line with its request, which the run holds past the parse.
template <typename Request, CLI::App* (*add)(CLI::App&, Request&),
          int (*command)(const Request&, std::ostream&, std::ostream&)>
DrawingCommand adding(CLI::App& app) {
    auto request = std::make_shared<Request>();
    CLI::App* added = add(app, *request);
    return {added, [request](std::ostream& out, std::ostream& err) {
                return command(*request, out, err);
            }};
}

}  // namespace

DrawingCommands drawingCommands() {
    return {adding<ModelOptions, addModelCommand, modelCommand>,
            adding<GeoMapRequest, addGeoMapCommand, geoMapCommand>,
            adding<PageRequest, addPageCommand, pageCommand>,
            adding<BlockRequest, addBlockCommand, blockCommand>};
}

}  // namespace memtool
