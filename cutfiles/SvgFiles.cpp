/*
 * Builds SVG documents as strings, appended from the header to the closing tag in the order a
 * viewer paints them. Cut files are written one layer after another, each by a new pass over the
 * pieces; the overview page paints card over card and puts a legend below. beginsAsLayerSvg
 * compares with the same constants the writers use, so changing the start of the header or the cut
 * group's style also changes which files are recognised.
 */
#include "cutfiles/SvgFiles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "cutfiles/LabelFit.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/PolygonOps.h"
#include "cutfiles/UnitAreas.h"
#include "sheet/ModelPalette.h"
#include "svg/SvgText.h"

namespace cutfiles {

namespace {

constexpr double kLabelMm = kLabelSizesMm[0];
constexpr double kLegendMm = 12.0;
constexpr std::uint32_t kLineColour = 0x000000;

// Millimetres to a micrometre.
std::string mm(double value) {
    return svg::number(value, 3);
}

using svg::escaped;

// colour: 0xRRGGBB.
std::string hex(std::uint32_t colour) {
    // Seven characters and the terminating null, just enough for # and six digits; the zero
    // padding turns 0x0000ff into #0000ff.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour));
    return text;
}

constexpr std::string_view kSvgStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\"";
constexpr std::string_view kLayers =
    " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"";
// The groups as named layers, which a vector editor shows and exports by name.
std::string layerGroup(const char* name, const std::string& style) {
    return std::string("<g id=\"") + name + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" +
           name + "\" " + style + ">\n";
}
const std::string kCutStyle = "fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.01\"";
// As earlier versions began the group of the cut.
constexpr std::string_view kEarlierCutGroup =
    "<g id=\"cut\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"0.01\">\n";

// The viewBox repeats the size in millimetres, so one user unit is one millimetre. The rest of the
// svg tag stays on a single line, whose newline beginsAsLayerSvg looks for.
std::string header(double widthMm, double heightMm, bool layers) {
    return std::string(kSvgStart) + (layers ? std::string(kLayers) : "") + " width=\"" +
           mm(widthMm) + "mm\" height=\"" + mm(heightMm) + "mm\" viewBox=\"0 0 " + mm(widthMm) +
           " " + mm(heightMm) + "\">\n";
}

std::string piecePaths(const std::vector<Outline>& outlines, MmPoint shift) {
    std::string out;
    for (const Outline& outline : outlines) {
        out += "<path d=\"" + pathData(ringsOf(outline), true, shift) + "\"/>\n";
    }
    return out;
}

}  // namespace

std::string pathData(const std::vector<std::vector<MmPoint>>& lines, bool closed, MmPoint shift) {
    std::string d;
    for (const std::vector<MmPoint>& line : lines) {
        if (line.empty()) {
            continue;
        }
        auto x = [&](const MmPoint& p) { return mm(p.x + shift.x); };
        auto y = [&](const MmPoint& p) { return mm(p.y + shift.y); };
        d += (d.empty() ? "M" : " M") + x(line[0]) + " " + y(line[0]);
        for (std::size_t k = 1; k < line.size(); ++k) {
            const MmPoint& p = line[k];
            const MmPoint& q = line[k - 1];
            // H or V where the step keeps y or x exactly, tested before shift and rounding; a
            // repeated point counts as H. The closed ring (0,0), (10,0), (10,5), (0,5) becomes M,
            // H to 10, V to 5, H to 0, and Z draws the last side.
            d += p.y == q.y ? "H" + x(p) : p.x == q.x ? "V" + y(p) : "L" + x(p) + " " + y(p);
        }
        if (closed) {
            d += "Z";
        }
    }
    return d;
}

std::string cutSvg(const std::vector<PlacedPiece>& pieces, double widthMm, double heightMm,
                   double kerfMm) {
    // The cut group has to come first, since beginsAsLayerSvg expects it right after the svg tag.
    // Groups are written even when no piece fills them.
    std::string out = header(widthMm, heightMm, true);
    out += layerGroup("cut", kCutStyle);
    for (const PlacedPiece& placed : pieces) {
        const Outline& outline = placed.piece->outline;
        // A cut takes half the kerf on each side of its line: with a kerf of 0.2 mm the outline
        // moves out by 0.1 mm and the piece keeps its size. Without a kerf the outline is used as
        // it is.
        out += piecePaths(
            kerfMm > 0 ? offsetOutline(outline, kerfMm / 2) : std::vector<Outline>{outline},
            placed.shift);
    }
    out += "</g>\n" + layerGroup("pins", kCutStyle);
    for (const PlacedPiece& placed : pieces) {
        for (const MmPoint& pin : placed.piece->pins) {
            // Holes shrink where outlines grow: a 3 mm pin with a 0.2 mm kerf would get a radius
            // of 1.5 - 0.1 = 1.4 mm, and the cut widens it to 1.5 mm.
            out += "<circle cx=\"" + mm(pin.x + placed.shift.x) + "\" cy=\"" +
                   mm(pin.y + placed.shift.y) + "\" r=\"" + mm(kPinDiameterMm / 2 - kerfMm / 2) +
                   "\"/>\n";
        }
    }
    out += "</g>\n" + layerGroup("etch", "fill=\"none\" stroke=\"#0000ff\" stroke-width=\"0.1\"");
    for (const PlacedPiece& placed : pieces) {
        if (!placed.piece->etch.empty()) {
            out += "<path d=\"" + pathData(placed.piece->etch, false, placed.shift) + "\"/>\n";
        }
    }
    out +=
        "</g>\n" + layerGroup("geology", "fill=\"none\" stroke=\"#0000ff\" stroke-width=\"0.1\"");
    for (const PlacedPiece& placed : pieces) {
        if (!placed.piece->geology.empty()) {
            out += "<path d=\"" + pathData(placed.piece->geology, false, placed.shift) + "\"/>\n";
        }
    }
    out +=
        "</g>\n" + layerGroup("label", "fill=\"#000000\" font-family=\"sans-serif\" font-size=\"" +
                                           mm(kLabelMm) + "\" text-anchor=\"middle\"");
    for (const PlacedPiece& placed : pieces) {
        if (const std::optional<CardLabel>& label = placed.piece->label) {
            out += "<text x=\"" + mm(label->at.x + placed.shift.x) + "\" y=\"" +
                   mm(label->at.y + placed.shift.y) + "\"" +
                   (label->sizeMm == kLabelMm ? "" : " font-size=\"" + mm(label->sizeMm) + "\"") +
                   ">" + escaped(label->text) + "</text>\n";
        }
    }
    out += "</g>\n</svg>\n";
    return out;
}

std::string layerSvg(const SheetModel& sheet, const Material& material, const Card& card) {
    const CellMm cell = cellMm(sheet, material);
    std::vector<PlacedPiece> pieces;
    for (const CardPiece& piece : card.pieces) {
        pieces.push_back({&piece, {0, 0}});
    }
    // The page is the whole sheet, not the card's extent, so the files of one sheet's layers share
    // their size and origin and can be laid over each other.
    return cutSvg(pieces, CellMask::kCells * cell.x, CellMask::kCells * cell.y, material.kerfMm);
}

bool beginsAsLayerSvg(std::string_view head) {
    if (!head.starts_with(kSvgStart)) {
        return false;
    }
    // kSvgStart itself holds a newline, after the XML declaration, so the search begins past it;
    // the next one ends the svg tag. The attributes between, such as the size, are not compared.
    const std::size_t svgLineEnd = head.find('\n', kSvgStart.size());
    if (svgLineEnd == std::string_view::npos) {
        return false;
    }
    const std::string_view group = head.substr(svgLineEnd + 1);
    // The group's whole opening tag must lie within head. An overview page fails here, as its svg
    // line is followed by defs or by a group with a fill rule.
    return group.starts_with(layerGroup("cut", kCutStyle)) || group.starts_with(kEarlierCutGroup);
}

std::string overviewSvg(const SheetModel& sheet, const Material& material,
                        const std::vector<Card>& cards, const CardGeology* geology,
                        FileLanguage language) {
    const CellMm cell = cellMm(sheet, material);
    const double width = CellMask::kCells * cell.x;
    const double height = CellMask::kCells * cell.y;
    // Null geology counts as zero units; geology is dereferenced only where units is above zero.
    const std::size_t units = geology ? geology->units.size() : 0;
    // 12 mm under the sheet for the line of text, 18 mm with units: the swatches start at 12 mm
    // and are 3.6 mm high.
    const double legend = kLegendMm + (units > 0 ? kLegendMm * 0.5 : 0);
    std::string out = header(width, height + legend, false);
    if (units > 0) {
        out += "<defs>\n";
        // Each card's clip path is named by its layer number, which therefore has to differ
        // between the cards; the group of the card's units refers to it by that name.
        for (const Card& card : cards) {
            std::vector<std::vector<MmPoint>> rings;
            for (const CardPiece& piece : card.pieces) {
                for (MmRing& ring : ringsOf(piece.outline)) {
                    rings.push_back(std::move(ring));
                }
            }
            out += "<clipPath id=\"card" + std::to_string(card.layerNumber) +
                   "\"><path clip-rule=\"evenodd\" d=\"" + pathData(rings, true) +
                   "\"/></clipPath>\n";
        }
        out += "</defs>\n";
    }
    out += "<g fill-rule=\"evenodd\" stroke=\"" + hex(kLineColour) + "\" stroke-width=\"0.05\">\n";
    // Later cards paint over earlier ones, so the vector has to run from the lowest card up.
    for (const Card& card : cards) {
        std::vector<Outline> outlines;
        for (const CardPiece& piece : card.pieces) {
            outlines.push_back(piece.outline);
        }
        out += "<g fill=\"" + hex(sheet::paletteColour(card.paletteEntry)) + "\">\n" +
               piecePaths(outlines, {0, 0}) + "</g>\n";
        if (card.unitOfCell.empty()) {
            continue;
        }
        // The units over the card, an area a unit, within its outline.
        out += "<g stroke=\"none\" clip-path=\"url(#card" + std::to_string(card.layerNumber) +
               ")\">\n";
        const std::vector<std::vector<MmRing>> areas = unitAreas(card, units, cell);
        for (std::size_t unit = 0; unit < units; ++unit) {
            if (!areas[unit].empty()) {
                out += "<path fill=\"" + hex(geology->units[unit].colour) + "\" d=\"" +
                       pathData(areas[unit], true) + "\"/>\n";
            }
        }
        out += "</g>\n<g fill=\"none\" stroke-width=\"0.15\">\n";
        for (const CardPiece& piece : card.pieces) {
            if (!piece.geology.empty()) {
                out += "<path d=\"" + pathData(piece.geology, false) + "\"/>\n";
            }
        }
        // The unit fills cover the inner half of the card's outline, so it is stroked once more on
        // top, without a fill.
        out += "</g>\n<g fill=\"none\">\n" + piecePaths(outlines, {0, 0}) + "</g>\n";
    }
    out += "</g>\n<rect x=\"0\" y=\"0\" width=\"" + mm(width) + "\" height=\"" + mm(height) +
           "\" fill=\"none\" stroke=\"" + hex(kLineColour) + "\" stroke-width=\"0.1\"/>\n";
    out += "<text x=\"0\" y=\"" + mm(height + kLegendMm * 0.6) +
           "\" font-family=\"sans-serif\" font-size=\"" + mm(kLegendMm * 0.4) + "\">" +
           escaped(sheet.code + " " + sheet.placeName + "  " +
                   cardCountText(language, material.intervalMetres, cards.size()) +
                   "  1:" + std::to_string(material.scale)) +
           "</text>\n";
    if (units > 0) {
        // A swatch and the name of each unit, in a row.
        double x = 0;
        const double y = height + kLegendMm;
        const double size = kLegendMm * 0.3;
        for (const GeologicUnit& unit : geology->units) {
            out += "<rect x=\"" + mm(x) + "\" y=\"" + mm(y) + "\" width=\"" + mm(size) +
                   "\" height=\"" + mm(size) + "\" fill=\"" + hex(unit.colour) + "\" stroke=\"" +
                   hex(kLineColour) + "\" stroke-width=\"0.05\"/>\n";
            out += "<text x=\"" + mm(x + size * 1.3) + "\" y=\"" + mm(y + size * 0.85) +
                   "\" font-family=\"sans-serif\" font-size=\"" + mm(size) + "\">" +
                   escaped(unit.name) + "</text>\n";
            // The name's width is estimated, not measured, at 0.7 of the text size for each count
            // of name.size(): a count of 4 takes 4.68 + 10.08 + 3.6 = 18.36 mm up to the next
            // swatch.
            x += size * 1.3 + size * 0.7 * static_cast<double>(unit.name.size()) + size;
        }
    }
    out += "</svg>\n";
    return out;
}

}  // namespace cutfiles
