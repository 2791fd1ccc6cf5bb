/*
 * Takes a sheet from its model to files on disk and a written report. Making the model is kept
 * apart from writing it: layers are built first, cards from the layers, and boards from the cards
 * if a bed is given. Writing lists the paths, draws every file into memory in parallel and then
 * stages the texts one by one. Paths and texts are paired only by their order, so the list of
 * paths and the slots the drawing fills must change together. The options used for writing have to
 * agree with those the model was made with, above all on the bed.
 */
#include "cutfiles/CutFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "cutfiles/DxfFiles.h"
#include "cutfiles/ModelFolder.h"
#include "cutfiles/ParallelLayers.h"
#include "cutfiles/PdfFile.h"
#include "cutfiles/SvgFiles.h"

namespace cutfiles {

namespace {

// Pads with zeros to at least two digits, or to as many as the count has, so that names sort in
// the order of their numbers: 7 of 9 gives "07", 7 of 120 gives "007". The `min` keeps the
// unsigned subtraction from wrapping when the number is longer than the width.
std::string numbered(int number, std::size_t count) {
    std::string digits = std::to_string(number);
    std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::string decimal(double value, int places) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// The cut files' names without their extension: a layer's or a board's.
std::vector<std::string> cutFileStems(const SheetModel& sheet, const CutModel& model,
                                      const CutOptions& options) {
    std::vector<std::string> stems;
    // Names count from 1 while boards and cards are indexed from 0, so stem k - 1 names the file
    // that `placedPieces` fills for index k - 1.
    const std::size_t count = options.bed ? model.boards.size() : model.layers.size();
    for (std::size_t k = 1; k <= count; ++k) {
        stems.push_back(sheet.code + (options.bed ? "_board_" : "_") +
                        numbered(static_cast<int>(k), count));
    }
    return stems;
}

// The pieces a cut file holds: a layer's where they lie on the plan, or a board's.
std::vector<PlacedPiece> placedPieces(const CutModel& model, const CutOptions& options,
                                      std::size_t file) {
    // The result points into `model.cards`, so it may be used only while the model lives and its
    // cards are not changed.
    std::vector<PlacedPiece> pieces;
    if (options.bed) {
        for (const BoardPiece& on : model.boards[file]) {
            pieces.push_back({&model.cards[on.card].pieces[on.piece], on.shift});
        }
    } else {
        for (const CardPiece& piece : model.cards[file].pieces) {
            pieces.push_back({&piece, {0, 0}});
        }
    }
    return pieces;
}

}  // namespace

int fittingScale(const SheetModel& sheet) {
    // A page a layer at 1:1000 times the ground's metres a millimetre of the largest side.
    int thousands = 1;
    // The size on paper is these metres times 1000, divided by the scale: cells 10 m wide make a
    // sheet of 2000 m, which is 2000 mm at 1:1000 and 200 mm at 1:10000.
    const double widthMetres = CellMask::kCells * sheet.cellMetres.eastWest;
    const double heightMetres = CellMask::kCells * sheet.cellMetres.northSouth;
    while (true) {
        const double scale = thousands * 1000.0;
        const PageLayout layout =
            pageLayout(widthMetres * 1000 / scale, heightMetres * 1000 / scale);
        // The scales are tried from the largest down, so the first that needs a single page is the
        // answer. The plan shrinks with each step, which is what brings the loop to an end.
        if (layout.columns == 1 && layout.rows == 1) {
            return thousands * 1000;
        }
        ++thousands;
    }
}

CutModel makeCutModel(const SheetModel& sheet, const Material& material,
                      const CutOptions& options) {
    // The checks come first so that a model too large is refused before the work of building its
    // layers.
    checkLayerCount(sheet, material);
    checkPageCount(sheet, material);
    CutModel model;
    model.layers = buildLayersInParallel(sheet, material);
    model.cards =
        layOutCards(sheet, material, model.layers, pageSeams(sheet, material), options.geology);
    if (options.bed) {
        // The boards refer to pieces by their indices in `model.cards`, so the cards must be
        // complete by now and must not be reordered afterwards. The scale is passed for the error
        // message, which names one that would fit.
        model.boards = packBoards(model.cards, *options.bed, material.kerfMm, material.scale);
    }
    return model;
}

std::vector<std::filesystem::path> cutFilePaths(const std::filesystem::path& folder,
                                                const SheetModel& sheet, const CutModel& model,
                                                const CutOptions& options) {
    std::vector<std::filesystem::path> paths;
    // The order made here is the one the texts are staged in. Three layers with DXF give eight
    // paths: the SVG files at 0 to 2, the DXF files at 3 to 5, the overview at 6 and the PDF at 7.
    const std::vector<std::string> stems = cutFileStems(sheet, model, options);
    for (const std::string& stem : stems) {
        paths.push_back(folder / (stem + ".svg"));
    }
    if (options.dxf) {
        for (const std::string& stem : stems) {
            paths.push_back(folder / (stem + ".dxf"));
        }
    }
    paths.push_back(folder / (sheet.code + "_overview.svg"));
    paths.push_back(folder / (sheet.code + "_layers.pdf"));
    return paths;
}

void writeCutFiles(const std::filesystem::path& folder, const SheetModel& sheet,
                   const Material& material, const CutOptions& options, const CutModel& model) {
    // Gets all the paths before anything is drawn; the calls to `stage` below pass a text only, so
    // its turn decides which path it belongs to.
    ModelFolder into(folder, sheet.code, cutFilePaths(folder, sheet, model, options));
    const CellMm cell = cellMm(sheet, material);
    const std::size_t cuts = options.bed ? model.boards.size() : model.cards.size();
    // A board file is as large as the bed, a layer file as large as the whole sheet's plan, so
    // that pieces of different layers keep their places relative to each other.
    const double width = options.bed ? options.bed->widthMm : CellMask::kCells * cell.x;
    const double height = options.bed ? options.bed->heightMm : CellMask::kCells * cell.y;
    // Every file is made on every core, the PDF, which takes longest, first; then they are
    // staged in their order: the cut files, their DXF, the overview and the PDF.
    const std::size_t dxfs = options.dxf ? cuts : 0;
    // One slot for each path. The vector is never resized while the tasks run and each task writes
    // a slot of its own, so they need no lock.
    std::vector<std::string> files(cuts + dxfs + 2);
    onEveryCore(files.size(), [&](std::size_t k) {
        // Task numbers are not slot numbers. With three cut files and three DXF files, task 0
        // fills slot 7 (the PDF), task 1 slot 6 (the overview), tasks 2 to 4 slots 0 to 2 and
        // tasks 5 to 7 slots 3 to 5. Since 0 and 1 are handled first, the unsigned k - 2 in the
        // later branches cannot wrap.
        if (k == 0) {
            files.back() =
                layersPdf(sheet, material, model.cards, options.geology, options.language);
        } else if (k == 1) {
            files[cuts + dxfs] =
                overviewSvg(sheet, material, model.cards, options.geology, options.language);
        } else if (k - 2 < cuts) {
            files[k - 2] =
                cutSvg(placedPieces(model, options, k - 2), width, height, material.kerfMm);
        } else {
            // Taking off the count of SVG files as well gives the layer or board this DXF shares
            // with its SVG.
            files[k - 2] =
                cutDxf(placedPieces(model, options, k - 2 - cuts), width, height, material.kerfMm);
        }
    });
    for (const std::string& file : files) {
        into.stage(file);
    }
    // Reached only when every file has been drawn and staged; an exception on the way skips it.
    into.commit();
}

CutModel writeCutFiles(const std::filesystem::path& folder, const SheetModel& sheet,
                       const Material& material, const CutOptions& options) {
    // The model is returned after writing so that the caller can report on the very one the files
    // hold, without making it again.
    CutModel model = makeCutModel(sheet, material, options);
    writeCutFiles(folder, sheet, material, options, model);
    return model;
}

std::string sizeText(const SheetModel& sheet, const Material& material) {
    const CellMm cell = cellMm(sheet, material);
    return decimal(CellMask::kCells * cell.x, 1) + " x " + decimal(CellMask::kCells * cell.y, 1) +
           " mm";
}

std::string describeCut(const SheetModel& sheet, const Material& material, const CutModel& model) {
    const CellMm cell = cellMm(sheet, material);
    std::string out = sheet.code + " " + sheet.placeName + "\n";
    out += "interval " + std::to_string(material.intervalMetres) +
           " m, scale 1:" + std::to_string(material.scale) + ", board " +
           decimal(material.boardMm, 2) + " mm\n";
    out += "size " + sizeText(sheet, material) + " (cells of " +
           decimal(sheet.cellMetres.eastWest, 2) + " x " + decimal(sheet.cellMetres.northSouth, 2) +
           " m)\n";
    out += std::to_string(model.layers.size()) + " layers, model height " +
           decimal(static_cast<double>(model.layers.size()) * material.boardMm, 1) + " mm\n";
    for (std::size_t k = 0; k < model.layers.size(); ++k) {
        const Layer& layer = model.layers[k];
        // Layer k and card k are the same layer, as the cards were laid out one per layer in
        // order.
        const Card& card = model.cards[k];
        std::size_t holes = 0;
        for (const CardPiece& piece : card.pieces) {
            // Counted on the card's outlines, the ones drawn, so with smooth outlines the report
            // gives the holes that are cut and not those of the staircase.
            holes += piece.outline.holes.size();
        }
        out += "layer " + std::to_string(layer.number) + " from " +
               std::to_string(layer.lowerBoundMetres) + " m: pieces " +
               std::to_string(card.pieces.size()) + ", holes " + std::to_string(holes);
        // The counters cover everything left out, while `layer.leftOut` may list fewer: with 7
        // counted and 5 listed, the line ends in "and 2 more".
        const std::size_t leftOut = layer.islandsLeftOut + layer.holesLeftOut + layer.narrowLeftOut;
        if (leftOut > 0) {
            out += "; left out: islands " + std::to_string(layer.islandsLeftOut) + ", holes " +
                   std::to_string(layer.holesLeftOut);
            if (material.minWidthMm > 0) {
                out += ", narrow pieces " + std::to_string(layer.narrowLeftOut);
            }
            out += " (";
            // The place given is the first point of the ring, turned from cells to millimetres, so
            // each ring listed must hold at least one point.
            for (const LeftOut& left : layer.leftOut) {
                out += std::string(left.kind == LeftOut::Kind::island ? "island"
                                   : left.kind == LeftOut::Kind::hole ? "hole"
                                                                      : "narrow piece") +
                       " " + decimal(left.areaMm2, 1) + " mm2 at " +
                       decimal(left.ring.front().x * cell.x, 1) + "," +
                       decimal(left.ring.front().y * cell.y, 1) + " mm; ";
            }
            if (leftOut > layer.leftOut.size()) {
                out += "and " + std::to_string(leftOut - layer.leftOut.size()) + " more; ";
            }
            // Takes off the last "; ". There is one to remove, because a total above zero either
            // has entries listed or adds the "more" part.
            out.resize(out.size() - 2);
            out += ")";
        }
        const bool anyLabel =
            std::any_of(card.pieces.begin(), card.pieces.end(),
                        [](const CardPiece& piece) { return piece.label.has_value(); });
        // A card without pieces gets no remark, as there was nothing to put a label on.
        if (!card.pieces.empty() && !anyLabel) {
            out += "; no room for any label, not even the layer number";
        } else if (!card.pieces.empty() && !card.labelled) {
            out += "; no room for the label, the layer number only where it fits";
        }
        out += "\n";
    }
    for (std::size_t b = 0; b < model.boards.size(); ++b) {
        // The set names each layer once and in rising order: three pieces of layers 4, 2 and 4
        // read "3 pieces of layers 2 4".
        std::set<int> layers;
        for (const BoardPiece& on : model.boards[b]) {
            layers.insert(model.cards[on.card].layerNumber);
        }
        out += "board " + std::to_string(b + 1) + ": " + std::to_string(model.boards[b].size()) +
               (model.boards[b].size() == 1 ? " piece" : " pieces") +
               (layers.size() == 1 ? " of layer" : " of layers");
        for (int layer : layers) {
            out += " " + std::to_string(layer);
        }
        out += "\n";
    }
    return out;
}

}  // namespace cutfiles
