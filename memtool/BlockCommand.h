#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "memtool/HandoutDrawing.h"

namespace memtool {

// `memtool block`: the sheet as a block diagram.
struct BlockRequest {
    std::string sheet;
    std::string out;  // .png, .svg or .pdf
    DrawingOptions drawing;
    std::string view;  // AZIMUTH/ALTITUDE
    std::optional<double> exaggeration;
    std::string size;  // WIDTHxHEIGHT in pixels
};

CLI::App* addBlockCommand(CLI::App& app, BlockRequest& request);
int blockCommand(const BlockRequest& request, std::ostream& out, std::ostream& err);

}  // namespace memtool
