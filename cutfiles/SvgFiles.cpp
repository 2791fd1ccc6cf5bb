#include "cutfiles/SvgFiles.h"

#include <cstdint>
#include <cstdio>

#include "cutfiles/LabelPlaces.h"
#include "cutfiles/LayerText.h"
#include "sheet/ModelPalette.h"
#include "svg/SvgText.h"

namespace cutfiles {

namespace {

constexpr double kLabelMm = 3.0;
constexpr double kLegendMm = 12.0;

// Millimetres to a micrometre.
std::string mm(double value) {
    return svg::number(value, 3);
}

using svg::escaped;

// colour: 0xRRGGBB.
std::string hex(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour));
    return text;
}

constexpr std::string_view kSvgStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"";
constexpr std::string_view kCutGroup =
    "<g id=\"cut\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.01\">\n";

std::string header(double widthMm, double heightMm) {
    return std::string(kSvgStart) + mm(widthMm) + "mm\" height=\"" + mm(heightMm) +
           "mm\" viewBox=\"0 0 " + mm(widthMm) + " " + mm(heightMm) + "\">\n";
}

std::vector<const Ring*> ringsOf(const Piece& piece) {
    std::vector<const Ring*> rings{&piece.outer};
    for (const Ring& hole : piece.holes) {
        rings.push_back(&hole);
    }
    return rings;
}

std::string piecePaths(const std::vector<Piece>& pieces, double cellMm) {
    std::string out;
    for (const Piece& piece : pieces) {
        out += "<path d=\"" + pathData(ringsOf(piece), cellMm) + "\"/>\n";
    }
    return out;
}

}  // namespace

std::string pathData(const std::vector<const Ring*>& rings, double cellMm) {
    std::string d;
    for (const Ring* ring : rings) {
        const Ring& r = *ring;
        d += (d.empty() ? "M" : " M") + mm(r[0].x * cellMm) + " " + mm(r[0].y * cellMm);
        for (std::size_t k = 1; k < r.size(); ++k) {
            d += r[k].y == r[k - 1].y ? "H" + mm(r[k].x * cellMm) : "V" + mm(r[k].y * cellMm);
        }
        d += "Z";
    }
    return d;
}

std::string layerSvg(const SheetModel& sheet, const Material& material,
                     const std::vector<Layer>& layers, std::size_t index,
                     const std::vector<PinHole>& pins) {
    const Layer& layer = layers[index];
    const double cell = cellMm(sheet, material);
    const double side = CellMask::kCells * cell;
    std::string out = header(side, side);
    out += kCutGroup;
    out += piecePaths(layer.pieces, cell);
    out += "</g>\n<g id=\"pins\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.01\">\n";
    for (const PinHole& pin : pins) {
        if (pin.inLayer[index]) {
            out += "<circle cx=\"" + mm(pin.xMm) + "\" cy=\"" + mm(pin.yMm) + "\" r=\"" +
                   mm(kPinDiameterMm / 2) + "\"/>\n";
        }
    }
    out += "</g>\n<g id=\"etch\" fill=\"none\" stroke=\"#0000ff\" stroke-width=\"0.1\">\n";
    if (index + 1 < layers.size()) {
        out += piecePaths(layers[index + 1].pieces, cell);
    }
    out += "</g>\n<g id=\"label\" fill=\"#000000\" font-family=\"sans-serif\" font-size=\"" +
           mm(kLabelMm) + "\" text-anchor=\"middle\">\n";
    // The whole label on the largest piece, the layer number on the others that have room.
    std::vector<LabelPlace> places = labelPlaces(layer.cut);
    std::size_t largest = 0;
    for (std::size_t k = 0; k < layer.pieces.size(); ++k) {
        if (layer.pieces[k].cells > layer.pieces[largest].cells) {
            largest = k;
        }
    }
    for (std::size_t k = 0; k < places.size(); ++k) {
        const LabelPlace& place = places[k];
        if (k != largest && place.depth * cell < kLabelMm) {
            continue;
        }
        std::string text = k == largest ? layerLabel(sheet, layer) : std::to_string(layer.number);
        out += "<text x=\"" + mm((place.column - 0.5) * cell) + "\" y=\"" +
               mm((place.row - 0.5) * cell + kLabelMm / 3) + "\">" + escaped(text) + "</text>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}

bool beginsAsLayerSvg(std::string_view head) {
    const std::size_t svgLineEnd = head.find('\n', kSvgStart.size());
    return head.starts_with(kSvgStart) && svgLineEnd != std::string_view::npos &&
           head.substr(svgLineEnd + 1).starts_with(kCutGroup);
}

std::string overviewSvg(const SheetModel& sheet, const Material& material,
                        const std::vector<Layer>& layers) {
    const double cell = cellMm(sheet, material);
    const double side = CellMask::kCells * cell;
    std::string out = header(side, side + kLegendMm);
    out += "<g fill-rule=\"evenodd\" stroke=\"#000000\" stroke-width=\"0.05\">\n";
    for (const Layer& layer : layers) {
        out += "<g fill=\"" + hex(sheet::paletteColour(layer.paletteEntry)) + "\">\n" +
               piecePaths(layer.pieces, cell) + "</g>\n";
    }
    out += "</g>\n<rect x=\"0\" y=\"0\" width=\"" + mm(side) + "\" height=\"" + mm(side) +
           "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.1\"/>\n";
    out += "<text x=\"0\" y=\"" + mm(side + kLegendMm * 0.6) +
           "\" font-family=\"sans-serif\" font-size=\"" + mm(kLegendMm * 0.4) + "\">" +
           escaped(sheet.code + " " + sheet.placeName + "  " +
                   cardCountText(material.intervalMetres, layers.size()) +
                   "  1:" + std::to_string(material.scale)) +
           "</text>\n</svg>\n";
    return out;
}

}  // namespace cutfiles
