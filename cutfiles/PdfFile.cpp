#include "cutfiles/PdfFile.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

#include "cutfiles/CutFiles.h"
#include "cutfiles/LabelPlaces.h"
#include "cutfiles/LayerText.h"
#include "sheet/ModelPalette.h"
#include "wording/Translation.h"

namespace cutfiles {

namespace {

constexpr double kPageWidthMm = 210;
constexpr double kPageHeightMm = 297;
// Margins narrow enough that a sheet at the scale that fits A4 takes one page.
constexpr double kMarginMm = 5;
constexpr double kTileWidthMm = kPageWidthMm - 2 * kMarginMm;
constexpr double kTileHeightMm = kPageHeightMm - 2 * kMarginMm;
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kLineMm = 0.2;
constexpr double kTextMm = 3;
constexpr char kFont[] = "Noto Sans CJK JP";

struct Tiles {
    int columns;
    int rows;
};

Tiles tilesFor(double sideMm) {
    return {static_cast<int>(std::ceil(sideMm / kTileWidthMm - 1e-9)),
            static_cast<int>(std::ceil(sideMm / kTileHeightMm - 1e-9))};
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

constexpr std::uint32_t kBlack = 0x000000;

// colour: 0xRRGGBB.
void setColour(cairo_t* cr, std::uint32_t colour) {
    cairo_set_source_rgb(cr, (colour >> 16 & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0,
                         (colour & 0xFF) / 255.0);
}

// The part of a layer one page shows, in millimetres on the card, with room for a line's width.
struct Tile {
    double left, top, right, bottom;
    bool meets(const Ring& ring, double cell) const {
        int west = ring[0].x, east = ring[0].x, north = ring[0].y, south = ring[0].y;
        for (const GridPoint& p : ring) {
            west = std::min(west, p.x);
            east = std::max(east, p.x);
            north = std::min(north, p.y);
            south = std::max(south, p.y);
        }
        return west * cell <= right + kLineMm && east * cell >= left - kLineMm &&
               north * cell <= bottom + kLineMm && south * cell >= top - kLineMm;
    }
};

// The rings that meet the tile: one that does not encloses none of it, so leaving it out changes
// neither the fill nor the lines the page shows, and a page of a large layer takes the outlines
// that cross it rather than all of the layer's.
void tracePieces(cairo_t* cr, const std::vector<Piece>& pieces, double cell, const Tile& tile) {
    auto ring = [&](const Ring& r) {
        if (!tile.meets(r, cell)) {
            return;
        }
        cairo_move_to(cr, r[0].x * cell, r[0].y * cell);
        for (std::size_t k = 1; k < r.size(); ++k) {
            cairo_line_to(cr, r[k].x * cell, r[k].y * cell);
        }
        cairo_close_path(cr);
    };
    for (const Piece& piece : pieces) {
        ring(piece.outer);
        for (const Ring& hole : piece.holes) {
            ring(hole);
        }
    }
}

void showText(cairo_t* cr, double x, double y, const std::string& text, bool centred) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, centred ? x - extents.width / 2 - extents.x_bearing : x, y);
    cairo_show_text(cr, text.c_str());
}

// Where the label of a layer goes: on its largest piece. Nothing for a layer without pieces.
std::optional<LabelPlace> labelPlaceOf(const Layer& layer) {
    std::vector<LabelPlace> places = labelPlaces(layer.cut);
    std::size_t largest = 0;
    for (std::size_t k = 0; k < layer.pieces.size(); ++k) {
        if (layer.pieces[k].cells > layer.pieces[largest].cells) {
            largest = k;
        }
    }
    if (places.empty()) {
        return std::nullopt;
    }
    return places[largest];
}

void drawLayer(cairo_t* cr, const SheetModel& sheet, const std::vector<Layer>& layers,
               std::size_t index, const std::vector<PinHole>& pins,
               const std::optional<LabelPlace>& label, double cell, const Tile& tile) {
    const Layer& layer = layers[index];
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    tracePieces(cr, layer.pieces, cell, tile);
    setColour(cr, sheet::paletteColour(layer.paletteEntry));
    cairo_fill_preserve(cr);
    setColour(cr, kBlack);
    cairo_set_line_width(cr, kLineMm);
    cairo_stroke(cr);
    if (index + 1 < layers.size()) {
        const double dash[] = {1.0, 1.0};
        cairo_set_dash(cr, dash, 2, 0);
        tracePieces(cr, layers[index + 1].pieces, cell, tile);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    for (const PinHole& pin : pins) {
        if (pin.inLayer[index]) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, pin.xMm, pin.yMm, kPinDiameterMm / 2, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
    }
    if (label) {
        showText(cr, (label->column - 0.5) * cell, (label->row - 0.5) * cell + kTextMm / 3,
                 layerLabel(sheet, layer), true);
    }
}

// Short marks in the margin, in line with the tile's edges, where the sheet is to be trimmed.
void cropMarks(cairo_t* cr, double width, double height) {
    constexpr double kGap = 1;
    constexpr double kLength = 3.5;
    cairo_set_line_width(cr, kLineMm / 2);
    for (double x : {0.0, width}) {
        for (double y : {0.0, height}) {
            double out = x == 0 ? -1 : 1;
            double down = y == 0 ? -1 : 1;
            cairo_move_to(cr, kMarginMm + x + out * kGap, kMarginMm + y);
            cairo_line_to(cr, kMarginMm + x + out * (kGap + kLength), kMarginMm + y);
            cairo_move_to(cr, kMarginMm + x, kMarginMm + y + down * kGap);
            cairo_line_to(cr, kMarginMm + x, kMarginMm + y + down * (kGap + kLength));
        }
    }
    cairo_stroke(cr);
}

}  // namespace

long long pagesPerLayer(const SheetModel& sheet, const Material& material) {
    Tiles tiles = tilesFor(CellMask::kCells * cellMm(sheet, material));
    return static_cast<long long>(tiles.columns) * tiles.rows;
}

void checkPageCount(const SheetModel& sheet, const Material& material) {
    const int layers = layerCount(sheet, material);
    auto pagesAt = [&](int scale) {
        Material at = material;
        at.scale = scale;
        return layers * pagesPerLayer(sheet, at);
    };
    const long long pages = pagesAt(material.scale);
    if (pages <= kMostPages) {
        return;
    }
    // At the scale that fits A4 a layer takes one page, and there are fewer layers than pages.
    int tooLarge = material.scale;
    int enough = fittingScale(sheet);
    while (enough - tooLarge > 1) {
        const int middle = tooLarge + (enough - tooLarge) / 2;
        (pagesAt(middle) <= kMostPages ? enough : tooLarge) = middle;
    }
    throw ModelTooLarge(wording::fill(
        wording::translate(
            "cutfiles",
            "縮尺1:%1では型紙が%2ページ（1枚%3ページ）になります。印刷するのは%4ページ"
            "までなので、1:%5以下の縮尺を選んでください"),
        {std::to_string(material.scale), std::to_string(pages),
         std::to_string(pagesPerLayer(sheet, material)), std::to_string(kMostPages),
         std::to_string(enough)}));
}

std::string layersPdf(const SheetModel& sheet, const Material& material,
                      const std::vector<Layer>& layers, const std::vector<PinHole>& pins) {
    std::string bytes;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(appendTo, &bytes, kPageWidthMm * kPointsPerMm,
                                            kPageHeightMm * kPointsPerMm),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                               cairo_destroy);
    cairo_t* cr = context.get();
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kTextMm);

    const double cell = cellMm(sheet, material);
    const double side = CellMask::kCells * cell;
    const Tiles tiles = tilesFor(side);
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const std::optional<LabelPlace> label = labelPlaceOf(layers[index]);
        for (int row = 0; row < tiles.rows; ++row) {
            for (int column = 0; column < tiles.columns; ++column) {
                const double width = std::min(kTileWidthMm, side - column * kTileWidthMm);
                const double height = std::min(kTileHeightMm, side - row * kTileHeightMm);
                std::string caption = layerLabel(sheet, layers[index]) + "  " +
                                      cardCountText(material.intervalMetres, layers.size());
                if (tiles.columns * tiles.rows > 1) {
                    caption += "  " + std::to_string(row + 1) + "-" + std::to_string(column + 1) +
                               " / " + std::to_string(tiles.rows) + "x" +
                               std::to_string(tiles.columns);
                    setColour(cr, kBlack);
                    cropMarks(cr, width, height);
                }
                setColour(cr, kBlack);
                showText(cr, kMarginMm, kPageHeightMm - kMarginMm / 2, caption, false);
                cairo_save(cr);
                cairo_rectangle(cr, kMarginMm, kMarginMm, width, height);
                cairo_clip(cr);
                cairo_translate(cr, kMarginMm - column * kTileWidthMm,
                                kMarginMm - row * kTileHeightMm);
                const Tile tile{column * kTileWidthMm, row * kTileHeightMm,
                                column * kTileWidthMm + width, row * kTileHeightMm + height};
                drawLayer(cr, sheet, layers, index, pins, label, cell, tile);
                cairo_restore(cr);
                cairo_show_page(cr);
            }
        }
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PDF: ") +
                                 cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    return bytes;
}

}  // namespace cutfiles
