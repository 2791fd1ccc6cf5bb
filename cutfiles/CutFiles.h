#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cutfiles/Boards.h"
#include "cutfiles/CardGeology.h"
#include "cutfiles/Cards.h"
#include "cutfiles/LayerText.h"
#include "cutfiles/ModelLayout.h"

namespace cutfiles {

// The scale at which a whole sheet, its cells as large as they are, fits on one page of the
// printable templates: the largest of 1:1000, 1:2000, ... that does.
int fittingScale(const SheetModel& sheet);

// What is written besides the SVG cut files, the overview and the PDF.
struct CutOptions {
    bool dxf = false;        // a DXF beside each SVG cut file
    std::optional<Bed> bed;  // the pieces packed on boards of this size, a file a board
    FileLanguage language = FileLanguage::reader;  // of the overview's and the PDF's words
    const CardGeology* geology = nullptr;          // drawn on the cards
};

// Everything the files of a model hold.
struct CutModel {
    std::vector<Layer> layers;
    std::vector<Card> cards;
    std::vector<Board> boards;  // with a bed only
};

// The layers, their cards and, with a bed, the boards. Throws ModelTooLarge for a model larger
// than is made.
CutModel makeCutModel(const SheetModel& sheet, const Material& material, const CutOptions& options);

// The files writeCutFiles writes, in the order it writes them: a cut file a layer
// (`<code>_01.svg` upwards), or a board (`<code>_board_01.svg`), each with its DXF after them
// all when asked for, the overview `<code>_overview.svg` and the printable `<code>_layers.pdf`.
std::vector<std::filesystem::path> cutFilePaths(const std::filesystem::path& folder,
                                                const SheetModel& sheet, const CutModel& model,
                                                const CutOptions& options);

// Writes the model's files into `folder` (made if missing, but not its parent), all of them or
// none (see ModelFolder). Throws std::runtime_error naming the folder or the file that could
// not be written.
void writeCutFiles(const std::filesystem::path& folder, const SheetModel& sheet,
                   const Material& material, const CutOptions& options, const CutModel& model);

// Makes the model and writes its files. Throws as both do.
CutModel writeCutFiles(const std::filesystem::path& folder, const SheetModel& sheet,
                       const Material& material, const CutOptions& options = {});

// The plan's size at the material's scale: "227.4 x 184.9 mm", east-west by north-south.
std::string sizeText(const SheetModel& sheet, const Material& material);

// The report: interval, scale, the plan's size, layers and model height, then pieces, holes,
// what was left out and whether the label found room, a line a layer (the first few left out
// by place, the others counted), and the boards with the layers on each.
std::string describeCut(const SheetModel& sheet, const Material& material, const CutModel& model);

}  // namespace cutfiles
