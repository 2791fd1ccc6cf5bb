#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "memtool/PlaneTraces.h"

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
    double minWidthMm = 0;
    double kerfMm = 0;
    bool dxf = false;
    std::string bed;  // "WxH" in mm
    std::string stl;
    double baseMm = 2.0;
    bool smooth = false;
    std::string language = "en";
    std::string datum;
    PlaneOptions plane;  // geology drawn on the cards
    // The windows' square cells rather than the sheet's cells as they are on the ground.
    bool nominalCells = false;
};

CLI::App* addModelCommand(CLI::App& app, ModelOptions& options);
int modelCommand(const ModelOptions& options, std::ostream& out, std::ostream& err);

}  // namespace memtool
