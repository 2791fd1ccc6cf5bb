#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

namespace memtool {

// `memtool model`: cut files for a layered relief model, or a solid for a 3D printer.
struct ModelOptions {
    std::string sheet;
    std::string outFolder;
    std::optional<int> interval;
    std::optional<double> boardMm;
    std::string scale;
    std::optional<double> exaggeration;
    bool enlarged = false;
    double minAreaMm2 = 4.0;
    std::string stl;
    double baseMm = 2.0;
    bool smooth = false;
    // The windows' square cells rather than the sheet's cells as they are on the ground.
    bool nominalCells = false;
};

CLI::App* addModelCommand(CLI::App& app, ModelOptions& options);

// The cut files' PDF is written through cairo, which only memtool-model loads, so that no other
// command starts with cairo and the libraries it brings: memtool-model gives its command here
// before it runs the command line, and memtool runs memtool-model for `model`.
using ModelCommand = int (*)(const ModelOptions& options, std::ostream& out, std::ostream& err);
void setModelCommand(ModelCommand run);
// The command given, or null when none was.
ModelCommand modelCommandGiven();

}  // namespace memtool
