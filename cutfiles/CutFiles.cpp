#include "cutfiles/CutFiles.h"

#include <cmath>
#include <cstdio>

#include "cutfiles/PdfFile.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/SvgFiles.h"
#include "sheet/AtomicFile.h"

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
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw std::runtime_error(folder.string() + ": " + ec.message());
    }
    CutSummary summary{buildLayers(sheet, material), {}};
    const std::vector<Layer>& layers = summary.layers;
    const std::vector<PinHole> pins = placePinHoles(layers, cellMm(sheet, material));
    const std::vector<std::filesystem::path> paths = cutFilePaths(folder, sheet, layers.size());
    auto write = [&](const std::string& bytes) {
        const std::filesystem::path& path = paths[summary.files.size()];
        sheet::writeFileAtomically(path, bytes, sheet::Durability::unflushed);
        summary.files.push_back(path);
    };
    for (std::size_t k = 0; k < layers.size(); ++k) {
        write(layerSvg(sheet, material, layers, k, pins));
    }
    write(overviewSvg(sheet, material, layers));
    write(layersPdf(sheet, material, layers, pins));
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
        std::size_t islands = 0;
        for (const LeftOut& left : layer.leftOut) {
            islands += left.island ? 1 : 0;
        }
        if (!layer.leftOut.empty()) {
            out += "; left out: islands " + std::to_string(islands) + ", holes " +
                   std::to_string(layer.leftOut.size() - islands) + " (";
            for (const LeftOut& left : layer.leftOut) {
                out += std::string(left.island ? "island" : "hole") + " " +
                       decimal(left.areaMm2, 1) + " mm2 at " +
                       decimal(left.ring.front().x * cell, 1) + "," +
                       decimal(left.ring.front().y * cell, 1) + " mm; ";
            }
            out.resize(out.size() - 2);
            out += ")";
        }
        out += "\n";
    }
    return out;
}

}  // namespace cutfiles
