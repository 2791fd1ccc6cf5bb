#include "cutfiles/CutFiles.h"

#include <cmath>
#include <cstdio>

#include "cutfiles/ModelFolder.h"
#include "cutfiles/ParallelLayers.h"
#include "cutfiles/PdfFile.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/SvgFiles.h"

namespace cutfiles {

namespace {

constexpr double kFitMm = 200;

std::string layerNumber(int number, std::size_t layers) {
    std::string digits = std::to_string(number);
    std::size_t width = std::max<std::size_t>(2, std::to_string(layers).size());
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::string decimal(double value, int places) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

}  // namespace

int fittingScale(const SheetModel& sheet) {
    const double groundMm = CellMask::kCells * sheet.cellMetres * 1000.0;
    return static_cast<int>(std::ceil(groundMm / kFitMm / 1000.0)) * 1000;
}

std::vector<std::filesystem::path> cutFilePaths(const std::filesystem::path& folder,
                                                const SheetModel& sheet, std::size_t layers) {
    std::vector<std::filesystem::path> paths;
    for (std::size_t k = 1; k <= layers; ++k) {
        paths.push_back(folder /
                        (sheet.code + "_" + layerNumber(static_cast<int>(k), layers) + ".svg"));
    }
    paths.push_back(folder / (sheet.code + "_overview.svg"));
    paths.push_back(folder / (sheet.code + "_layers.pdf"));
    return paths;
}

CutSummary writeCutFiles(const std::filesystem::path& folder, const SheetModel& sheet,
                         const Material& material) {
    checkLayerCount(sheet, material);
    checkPageCount(sheet, material);
    const std::vector<std::filesystem::path> paths =
        cutFilePaths(folder, sheet, static_cast<std::size_t>(layerCount(sheet, material)));
    ModelFolder into(folder, sheet.code, paths);
    CutSummary summary{buildLayersInParallel(sheet, material), paths};
    const std::vector<Layer>& layers = summary.layers;
    const std::vector<PinHole> pins = placePinHoles(layers, cellMm(sheet, material));
    // Every file is made on every core, the PDF, which takes longest, first; then they are
    // staged in their order.
    std::vector<std::string> files(layers.size() + 2);
    onEveryCore(files.size(), [&](std::size_t k) {
        if (k == 0) {
            files.back() = layersPdf(sheet, material, layers, pins);
        } else if (k == 1) {
            files[layers.size()] = overviewSvg(sheet, material, layers);
        } else {
            files[k - 2] = layerSvg(sheet, material, layers, k - 2, pins);
        }
    });
    for (const std::string& file : files) {
        into.stage(file);
    }
    into.commit();
    return summary;
}

std::string describeCut(const SheetModel& sheet, const Material& material,
                        const std::vector<Layer>& layers) {
    const double cell = cellMm(sheet, material);
    std::string out = sheet.code + " " + sheet.placeName + "\n";
    out += "interval " + std::to_string(material.intervalMetres) +
           " m, scale 1:" + std::to_string(material.scale) + ", board " +
           decimal(material.boardMm, 2) + " mm\n";
    out += std::to_string(layers.size()) + " layers, model height " +
           decimal(static_cast<double>(layers.size()) * material.boardMm, 1) + " mm\n";
    for (const Layer& layer : layers) {
        std::size_t holes = 0;
        for (const Piece& piece : layer.pieces) {
            holes += piece.holes.size();
        }
        out += "layer " + std::to_string(layer.number) + " from " +
               std::to_string(layer.lowerBoundMetres) + " m: pieces " +
               std::to_string(layer.pieces.size()) + ", holes " + std::to_string(holes);
        const std::size_t leftOut = layer.islandsLeftOut + layer.holesLeftOut;
        if (leftOut > 0) {
            out += "; left out: islands " + std::to_string(layer.islandsLeftOut) + ", holes " +
                   std::to_string(layer.holesLeftOut) + " (";
            for (const LeftOut& left : layer.leftOut) {
                out += std::string(left.island ? "island" : "hole") + " " +
                       decimal(left.areaMm2, 1) + " mm2 at " +
                       decimal(left.ring.front().x * cell, 1) + "," +
                       decimal(left.ring.front().y * cell, 1) + " mm; ";
            }
            if (leftOut > layer.leftOut.size()) {
                out += "and " + std::to_string(leftOut - layer.leftOut.size()) + " more; ";
            }
            out.resize(out.size() - 2);
            out += ")";
        }
        out += "\n";
    }
    return out;
}

}  // namespace cutfiles
