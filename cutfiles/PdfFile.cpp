/*
 * Draws the cards of a model into a PDF held in memory, at true scale, splitting a plan too large
 * for one A4 page into tiles. pageLayout chooses the way the paper lies and the number of tiles,
 * and the seams, the page count and the drawing all take it from there, so they agree. layersPdf
 * works in millimetres throughout: for each card and tile it draws the strip at the foot, then the
 * card clipped to the tile, then a trim frame if there are several tiles. It does not check the
 * page count itself; checkPageCount does that.
 */
#include "cutfiles/PdfFile.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "cutfiles/CutFiles.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/UnitAreas.h"
#include "sheet/ModelPalette.h"
#include "wording/Translation.h"

namespace cutfiles {

namespace {

constexpr double kShortSideMm = 210;
constexpr double kLongSideMm = 297;
// Margins a printer keeps clear of, at least.
constexpr double kMarginMm = 10;
// The strip's text tells the user that this square is 10 mm a side, so the two must change
// together.
constexpr double kCheckSquareMm = 10;
// Under the tile: the check square, and the caption and the scale beside it.
constexpr double kStripMm = kCheckSquareMm + 2;
// Cairo measures a PDF page in points, 72 to the inch of 25.4 mm: A4 is about 595 by 842.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kLineMm = 0.2;
constexpr double kGeologyLineMm = 0.3;
constexpr double kTextMm = 3;
constexpr char kFont[] = "Noto Sans CJK JP";
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kTrimGrey = 0x808080;

struct Page {
    double width;
    double height;
};

Page pageOf(bool landscape) {
    return landscape ? Page{kLongSideMm, kShortSideMm} : Page{kShortSideMm, kLongSideMm};
}

// An upright page leaves a tile of 190 by 265 mm, one on its side 277 by 178 mm. The 1e-9 keeps
// rounding from adding an empty page: a plan 380 mm wide takes two columns even if the division
// comes out a hair over 2.
PageLayout layoutOn(bool landscape, double widthMm, double heightMm) {
    const Page page = pageOf(landscape);
    const double tileWidth = page.width - 2 * kMarginMm;
    const double tileHeight = page.height - 2 * kMarginMm - kStripMm;
    return {landscape, static_cast<int>(std::ceil(widthMm / tileWidth - 1e-9)),
            static_cast<int>(std::ceil(heightMm / tileHeight - 1e-9)), tileWidth, tileHeight};
}

// Cairo calls this with each run of bytes it has ready; `closure` is the string layersPdf collects
// them in.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// colour: 0xRRGGBB.
void setColour(cairo_t* cr, std::uint32_t colour) {
    cairo_set_source_rgb(cr, (colour >> 16 & 0xFF) / 255.0, (colour >> 8 & 0xFF) / 255.0,
                         (colour & 0xFF) / 255.0);
}

// The part of a layer one page shows, in millimetres on the plan, with room for a line's width.
struct Tile {
    double left, top, right, bottom;
    // Compares bounding boxes, so a line that only passes near may be let through, which the
    // page's clip makes harmless. `points` must not be empty. The 0.2 mm of slack is more than
    // half the widest pen, 0.3 mm, so a line just outside whose stroke reaches in is still drawn.
    bool meets(const std::vector<MmPoint>& points) const {
        double west = points[0].x, east = west, north = points[0].y, south = north;
        for (const MmPoint& p : points) {
            west = std::min(west, p.x);
            east = std::max(east, p.x);
            north = std::min(north, p.y);
            south = std::max(south, p.y);
        }
        return west <= right + kLineMm && east >= left - kLineMm && north <= bottom + kLineMm &&
               south >= top - kLineMm;
    }
};

// The lines that meet the tile: one that does not encloses none of it, so leaving it out
// changes neither the fill nor the lines the page shows, and a page of a large layer takes the
// outlines that cross it rather than all of the layer's.
void addLines(cairo_t* cr, const std::vector<std::vector<MmPoint>>& lines, bool closed,
              const Tile& tile) {
    // This only adds to cairo's current path; the caller fills, strokes or clips it, which also
    // empties it for the next use.
    for (const std::vector<MmPoint>& line : lines) {
        if (line.empty() || !tile.meets(line)) {
            continue;
        }
        cairo_move_to(cr, line[0].x, line[0].y);
        for (std::size_t k = 1; k < line.size(); ++k) {
            cairo_line_to(cr, line[k].x, line[k].y);
        }
        if (closed) {
            cairo_close_path(cr);
        }
    }
}

// Outer rings and holes go into one path, so a caller that fills or clips must have set the
// even-odd rule for the holes to stay open.
void addOutlines(cairo_t* cr, const Card& card, const Tile& tile) {
    for (const CardPiece& piece : card.pieces) {
        addLines(cr, ringsOf(piece.outline), true, tile);
    }
}

// `y` is the baseline, and only the horizontal is centred. The bearing is the gap before the ink:
// with a width of 6 and a bearing of 0.5, text centred on 100 starts at 96.5 and its ink runs from
// 97 to 103.
void showText(cairo_t* cr, double x, double y, const std::string& text, double size, bool centred) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, centred ? x - extents.width / 2 - extents.x_bearing : x, y);
    cairo_show_text(cr, text.c_str());
}

// Each unit's area over the card, within its outline.
void paintUnits(cairo_t* cr, const Card& card, const CardGeology& geology, CellMm cell,
                const Tile& tile) {
    // A clip can only be narrowed, never widened, so the save and restore are what free the rest
    // of the card from this one.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    addOutlines(cr, card, tile);
    cairo_clip(cr);
    const std::vector<std::vector<MmRing>> areas = unitAreas(card, geology.units.size(), cell);
    for (std::size_t unit = 0; unit < areas.size(); ++unit) {
        if (areas[unit].empty()) {
            continue;
        }
        addLines(cr, areas[unit], true, tile);
        setColour(cr, geology.units[unit].colour);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Fills come before lines, which they would otherwise cover. Each fill or stroke uses up the path,
// so the outlines are added a second time for the black line.
void drawCard(cairo_t* cr, const Card& card, const CardGeology* geology, CellMm cell,
              const Tile& tile) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    addOutlines(cr, card, tile);
    setColour(cr, sheet::paletteColour(card.paletteEntry));
    cairo_fill(cr);
    // Without geology, or for a card with no units given to its cells, the palette colour stays.
    if (geology && !card.unitOfCell.empty()) {
        paintUnits(cr, card, *geology, cell, tile);
    }
    setColour(cr, kBlack);
    cairo_set_line_width(cr, kLineMm);
    addOutlines(cr, card, tile);
    cairo_stroke(cr);
    const double dash[] = {1.0, 1.0};
    cairo_set_dash(cr, dash, 2, 0);
    for (const CardPiece& piece : card.pieces) {
        addLines(cr, piece.etch, false, tile);
    }
    cairo_stroke(cr);
    // Back to solid lines, or the geology and the pin circles would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_width(cr, kGeologyLineMm);
    for (const CardPiece& piece : card.pieces) {
        addLines(cr, piece.geology, false, tile);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, kLineMm);
    for (const CardPiece& piece : card.pieces) {
        for (const MmPoint& pin : piece.pins) {
            // Leaves cairo without a current point, from which cairo_arc would otherwise draw a
            // line to the start of the circle. Pins and labels are not tested against the tile;
            // the page's clip drops those outside.
            cairo_new_sub_path(cr);
            cairo_arc(cr, pin.x, pin.y, kPinDiameterMm / 2, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
        if (piece.label) {
            showText(cr, piece.label->at.x, piece.label->at.y, piece.label->text,
                     piece.label->sizeMm, true);
        }
    }
}

// The ground a bar of a round length stands for, no longer than a fifth of a tile's width.
double scaleBarMetres(int scale, double tileWidthMm) {
    // Lengths are tried in rising order, 1, 2, 5, 10, 20 and so on, and the last that fits is
    // kept. At 1:50000 on a 190 mm tile the limit is 38 mm: 1,000 m takes 20 mm and fits, 2,000 m
    // takes 40 mm and does not. Where not even 1 m fits, 1 is returned.
    double metres = 1;
    for (double decade = 1; decade * 1000 / scale <= tileWidthMm / 5; decade *= 10) {
        for (double step : {1.0, 2.0, 5.0}) {
            if (decade * step * 1000 / scale <= tileWidthMm / 5) {
                metres = decade * step;
            }
        }
    }
    return metres;
}

std::string metresText(double metres) {
    return metres >= 1000 ? std::to_string(std::lround(metres / 1000)) + " km"
                          : std::to_string(std::lround(metres)) + " m";
}

// Under the tile: the check square, the caption, the scale and a bar of it.
void drawStrip(cairo_t* cr, const Page& page, const std::string& caption, int scale,
               double tileWidthMm, FileLanguage language) {
    const double top = page.height - kMarginMm - kCheckSquareMm;
    setColour(cr, kBlack);
    cairo_set_line_width(cr, kLineMm);
    // The line is drawn half on each side of its path, so the path is 9.8 mm a side for the square
    // to measure 10 mm over its outer edges.
    cairo_rectangle(cr, kMarginMm + kLineMm / 2, top + kLineMm / 2, kCheckSquareMm - kLineMm,
                    kCheckSquareMm - kLineMm);
    cairo_stroke(cr);
    const double textX = kMarginMm + kCheckSquareMm + 4;
    showText(cr, textX, top + kTextMm + 0.5, caption, kTextMm, false);
    const std::string scaleText = wording::fill(
        fileText(
            language, "cutfiles",
            WORDING_NOOP("cutfiles",
                         "縮尺1:%1　左の四角が10mm角でなければ、この縮尺では印刷されていません")),
        {std::to_string(scale)});
    showText(cr, textX, top + kCheckSquareMm - 0.5, scaleText, kTextMm * 0.8, false);
    cairo_text_extents_t extents;
    // Measured at the font size the showText above has just set, so it must come before any text
    // of another size.
    cairo_text_extents(cr, scaleText.c_str(), &extents);
    const double metres = scaleBarMetres(scale, tileWidthMm);
    const double bar = metres * 1000 / scale;
    const double barX = textX + extents.x_advance + 4;
    const double barY = top + kCheckSquareMm - 1;
    // The 12 mm leaves room for the bar's own label. A bar that does not fit before the right
    // margin is left out, and the scale stands in the text alone.
    if (barX + bar + 12 <= page.width - kMarginMm) {
        cairo_move_to(cr, barX, barY - 1.5);
        cairo_line_to(cr, barX, barY);
        cairo_line_to(cr, barX + bar, barY);
        cairo_line_to(cr, barX + bar, barY - 1.5);
        cairo_stroke(cr);
        showText(cr, barX + bar + 1.5, barY, metresText(metres), kTextMm * 0.8, false);
    }
}

}  // namespace

PageLayout pageLayout(double widthMm, double heightMm) {
    const PageLayout upright = layoutOn(false, widthMm, heightMm);
    const PageLayout onItsSide = layoutOn(true, widthMm, heightMm);
    // The paper lies on its side only when that takes fewer pages; a tie goes to upright. A plan
    // of 270 by 170 mm takes two upright pages but one on its side.
    return static_cast<long long>(onItsSide.columns) * onItsSide.rows <
                   static_cast<long long>(upright.columns) * upright.rows
               ? onItsSide
               : upright;
}

// The plan is always the whole sheet, however little of it a layer covers, so every layer is tiled
// alike and its pages line up with the next one's.
PageLayout pageLayout(const SheetModel& sheet, const Material& material) {
    const CellMm cell = cellMm(sheet, material);
    return pageLayout(CellMask::kCells * cell.x, CellMask::kCells * cell.y);
}

// Only the joins between tiles, in millimetres on the plan: three columns of 190 mm give 190 and
// 380, and a plan on one page gives none.
PageSeams pageSeams(const SheetModel& sheet, const Material& material) {
    const PageLayout layout = pageLayout(sheet, material);
    PageSeams seams;
    for (int column = 1; column < layout.columns; ++column) {
        seams.x.push_back(column * layout.tileWidthMm);
    }
    for (int row = 1; row < layout.rows; ++row) {
        seams.y.push_back(row * layout.tileHeightMm);
    }
    return seams;
}

long long pagesPerLayer(const SheetModel& sheet, const Material& material) {
    const PageLayout layout = pageLayout(sheet, material);
    return static_cast<long long>(layout.columns) * layout.rows;
}

void checkPageCount(const SheetModel& sheet, const Material& material) {
    const int layers = layerCount(sheet, material);
    // The number of layers does not depend on the scale, so only the pages of one layer are worked
    // out again for each scale tried.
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
    // Halves the gap while `tooLarge` gives too many pages and `enough` does not. Scales are
    // denominators, so a larger number is a smaller plan: between 10000 and 40000, 25000 is tried
    // and replaces one end or the other. When the two are neighbours, `enough` is the largest plan
    // that may be printed.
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
                      const std::vector<Card>& cards, const CardGeology* geology,
                      FileLanguage language) {
    const CellMm cell = cellMm(sheet, material);
    const double sideX = CellMask::kCells * cell.x;
    const double sideY = CellMask::kCells * cell.y;
    const PageLayout layout = pageLayout(sideX, sideY);
    const Page page = pageOf(layout.landscape);
    // Declared before the surface, and so destroyed after it, because the surface may still write
    // to it until it is finished or destroyed. The context in turn goes before the surface.
    std::string bytes;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(appendTo, &bytes, page.width * kPointsPerMm,
                                            page.height * kPointsPerMm),
        cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                               cairo_destroy);
    cairo_t* cr = context.get();
    // From here on lengths, line widths and font sizes are in millimetres.
    cairo_scale(cr, kPointsPerMm, kPointsPerMm);
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const bool tiled = layout.columns * layout.rows > 1;
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const Card& card = cards[index];
        for (int row = 0; row < layout.rows; ++row) {
            for (int column = 0; column < layout.columns; ++column) {
                const double left = column * layout.tileWidthMm;
                const double top = row * layout.tileHeightMm;
                // The last column and row show only what is left of the plan: 200 mm across tiles
                // of 190 leaves 10 mm for the second.
                const double width = std::min(layout.tileWidthMm, sideX - left);
                const double height = std::min(layout.tileHeightMm, sideY - top);
                std::string caption =
                    layerLabel(sheet, card.layerNumber, card.lowerBoundMetres) + "  " +
                    cardCountText(language, material.intervalMetres, cards.size());
                if (tiled) {
                    // The row comes first: "2-1 / 3x2" is the second row, first column, of three
                    // rows by two columns.
                    caption += "  " + std::to_string(row + 1) + "-" + std::to_string(column + 1) +
                               " / " + std::to_string(layout.rows) + "x" +
                               std::to_string(layout.columns);
                }
                drawStrip(cr, page, caption, material.scale, layout.tileWidthMm, language);
                cairo_save(cr);
                cairo_rectangle(cr, kMarginMm, kMarginMm, width, height);
                cairo_clip(cr);
                // Brings the tile's corner on the plan to the page's margin: in the second column
                // of 190 mm tiles, x = 190 lands at 10. The clip is set before the shift, in page
                // coordinates, and the restore undoes both for the frame and the next page.
                cairo_translate(cr, kMarginMm - left, kMarginMm - top);
                drawCard(cr, card, geology, cell, {left, top, left + width, top + height});
                cairo_restore(cr);
                if (tiled) {
                    // Where the page is trimmed to meet its neighbours.
                    setColour(cr, kTrimGrey);
                    cairo_set_line_width(cr, kLineMm / 2);
                    cairo_rectangle(cr, kMarginMm, kMarginMm, width, height);
                    cairo_stroke(cr);
                }
                cairo_show_page(cr);
            }
        }
    }
    // The end of the file is written only here, so `bytes` is not a whole PDF before it, and the
    // status is read afterwards to catch a failure in that last step too.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("PDF: ") +
                                 cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    return bytes;
}

}  // namespace cutfiles
