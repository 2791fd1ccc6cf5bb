#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cutfiles/ModelLayout.h"

namespace cutfiles {

// The scale at which a whole sheet fits on A4 with margins (200 mm a side): the largest of
// 1:1000, 1:2000, ... that does.
int fittingScale(const SheetModel& sheet);

// What was written and what the cards hold, for the report.
struct CutSummary {
    std::vector<Layer> layers;
    std::vector<std::filesystem::path> files;  // layer files from the bottom up, overview, PDF
};

// The files writeCutFiles writes for a sheet of `layers` layers, in the order it writes them.
std::vector<std::filesystem::path> cutFilePaths(const std::filesystem::path& folder,
                                                const SheetModel& sheet, std::size_t layers);

// Writes into `folder` (made if missing, but not its parent) one cut file a layer, `<code>_01.svg`
// upwards, the overview `<code>_overview.svg` and the printable `<code>_layers.pdf`, all of them
// or none (see ModelFolder). Throws ModelTooLarge for a model larger than is made, and
// std::runtime_error naming the folder or the file that could not be written.
CutSummary writeCutFiles(const std::filesystem::path& folder, const SheetModel& sheet,
                         const Material& material);

// The report: interval, scale, layers and model height, then pieces, holes and what was left out
// per layer, a line a layer: the first few left out by place, the others counted.
std::string describeCut(const SheetModel& sheet, const Material& material,
                        const std::vector<Layer>& layers);

}  // namespace cutfiles
