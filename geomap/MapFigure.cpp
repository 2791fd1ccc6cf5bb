/*
 * Draws the map with cairo as a page of its own, with title, scale bar, north arrow and legend,
 * and returns it as PNG or SVG bytes. mapFigure collects the legend's texts, measures them on a
 * scratch surface to size the page, then hands both formats to the same drawFigure. That paints
 * from the bottom up: the cells as one small picture scaled up, structure contours, contacts,
 * faults, attitudes, then what stands outside the map's frame. Widths and font sizes are shared by
 * hand between the measuring and the drawing, so a change to one needs the same change in the
 * other.
 */
#include "geomap/MapFigure.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "geology/AttitudeNotation.h"
#include "geomap/TerrainShading.h"
#include "maps/PlanPicture.h"
#include "wording/Translation.h"

namespace geomap {

namespace {

// Used both to measure the legend and to draw it; two different fonts would make the measured
// width wrong.
constexpr char kFont[] = "Noto Sans CJK JP";
// Only positions on the map follow this scale. Line widths, font sizes and label offsets are plain
// figure pixels and stay as they are when it changes.
constexpr double kScale = 4;  // figure pixels a cell
constexpr double kMargin = 30;
constexpr double kMapLeft = kMargin, kMapTop = 56;
constexpr double kMapSide = 200 * kScale;
constexpr double kLegendGap = 30;
constexpr double kSwatch = 18;
constexpr double kLineHeight = 26;
constexpr ui::Rgb kNoDataColour = ui::rgb(225, 225, 225);

void setColour(cairo_t* cr, ui::Rgb colour) {
    cairo_set_source_rgb(cr, ui::redOf(colour) / 255.0, ui::greenOf(colour) / 255.0,
                         ui::blueOf(colour) / 255.0);
}

// Counts cells from the map's left edge: 0 gives 30, 200 gives 830, and the first cell's centre at
// 0.5 gives 32, the middle of its four pixels.
double figureX(double cells) {
    return kMapLeft + kScale * cells;
}
double figureY(double cells) {
    return kMapTop + kScale * cells;
}

// Only adds to the current path, and the caller strokes. Each line begins with a move, so several
// can share one path and one stroke without being joined. An empty line adds nothing.
void tracePolyline(cairo_t* cr, const geo::Polyline& line) {
    for (std::size_t k = 0; k < line.size(); ++k) {
        (k == 0 ? cairo_move_to : cairo_line_to)(cr, figureX(line[k].x), figureY(line[k].y));
    }
}

// Measures in the font and size now set on cr, so these must be set first. It takes the advance
// rather than the inked width, which counts spaces at the ends as well.
double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Text with a white rim, legible over any colour of the map.
void haloText(cairo_t* cr, double x, double y, const std::string& text, ui::Rgb colour) {
    // The stroke is centred on the outlines, so 1.5 of its 3 pixels show outside the letters and
    // the fill covers the rest; preserving the path lets the fill use it again. The line width and
    // colour are left changed, and callers set their own before the next stroke.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

// The picture of the cells, a pixel a cell.
std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> cellPicture(
    const GeologicalMap& map, const MapDrawing& drawing, const sheet::ElevationGrid& ground,
    const FigureContent& content) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> picture(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200), cairo_surface_destroy);
    // Cairo wants a flush before its pixels are written directly and mark_dirty afterwards;
    // otherwise it may work from a stale copy.
    cairo_surface_flush(picture.get());
    unsigned char* data = cairo_image_surface_get_data(picture.get());
    const int stride = cairo_image_surface_get_stride(picture.get());
    std::optional<ui::Canvas> tint;
    if (content.tintInterval) {
        tint = maps::planPicture(ground, maps::Plan::tint, *content.tintInterval);
    }
    for (int row = 1; row <= MapCells::kCells; ++row) {
        // Rows are stepped by the stride, in bytes, which cairo may make longer than the pixels
        // need.
        auto* pixels = reinterpret_cast<std::uint32_t*>(data + (row - 1) * stride);
        for (int column = 1; column <= MapCells::kCells; ++column) {
            ui::Rgb colour = kNoDataColour;
            if (std::optional<std::size_t> unit = drawing.cells.unitOf(column, row)) {
                colour = map.units()[*unit].colour;
                if (tint) {
                    // The plan drawings paint cell i over pixels 2i - 2 and 2i - 1.
                    const ui::Rgb under = tint->pixel(2 * column - 2, 2 * row - 2);
                    // Three parts of the unit's colour to two of the tint. The + 2 makes the
                    // division round to nearest: 200 over 102 is 806 / 5 = 161, where the exact
                    // value is 160.8. Two values of 255 give 255, so a channel cannot overflow.
                    auto blend = [](int a, int b) { return (3 * a + 2 * b + 2) / 5; };
                    colour = ui::rgb(blend(ui::redOf(colour), ui::redOf(under)),
                                     blend(ui::greenOf(colour), ui::greenOf(under)),
                                     blend(ui::blueOf(colour), ui::blueOf(under)));
                } else {
                    colour = shaded(colour, drawing.shading[MapCells::index(column, row)]);
                }
            }
            // The colour goes in unconverted, so ui::Rgb has to hold red, green and blue as
            // cairo's RGB24 does: red in bits 16 to 23, green in 8 to 15, blue in the lowest
            // eight.
            pixels[column - 1] = colour;
        }
    }
    cairo_surface_mark_dirty(picture.get());
    return picture;
}

// A round length for the scale bar, no longer than `most` metres.
double scaleBarMetres(double most) {
    double metres = 100;
    // The steps rise, so the last one that fits wins: for 1500 the result is 1000. Below 200 it
    // stays at 100, even when `most` is less than that.
    for (double step : {200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0}) {
        if (step <= most) {
            metres = step;
        }
    }
    return metres;
}

// The translated texts, made once so that the width is measured on the same strings that are
// drawn. An empty `contours` means the legend has no row for them.
struct Legend {
    std::vector<std::string> units;
    std::string heading;
    std::string contact;
    std::string unconformity;
    std::string fault;
    std::string attitude;
    std::string contours;
};

Legend legendOf(const GeologicalMap& map, const FigureContent& content) {
    Legend legend;
    for (const Unit& unit : map.units()) {
        legend.units.push_back(unit.name);
    }
    legend.heading = wording::translate("geomap", "凡例（上ほど新しい）");
    legend.contact = wording::translate("geomap", "地層境界");
    legend.unconformity = wording::translate("geomap", "不整合");
    legend.fault = wording::translate("geomap", "断層（ひげは落ちた側）");
    legend.attitude = wording::translate("geomap", "走向・傾斜");
    // A positive interval is enough for the row, so the legend still names the contours when none
    // of them crosses the sheet.
    if (!content.contours.empty() || content.contourInterval > 0) {
        legend.contours =
            wording::fill(wording::translate("geomap", "構造等高線: %1の基底、%2m間隔"),
                          {content.contoursOf, geology::shortestDecimal(content.contourInterval)});
    }
    return legend;
}

double legendWidth(cairo_t* cr, const Legend& legend) {
    double widest = textWidth(cr, legend.heading);
    for (const std::string& unit : legend.units) {
        // The 10 here and the 40 below are the gaps at which drawFigure sets the texts beside the
        // swatches and the line samples.
        widest = std::max(widest, kSwatch + 10 + textWidth(cr, unit));
    }
    for (const std::string* text : {&legend.contact, &legend.unconformity, &legend.fault,
                                    &legend.attitude, &legend.contours}) {
        widest = std::max(widest, 40 + textWidth(cr, *text));
    }
    return widest;
}

void drawFigure(cairo_t* cr, const GeologicalMap& map, const MapDrawing& drawing,
                const sheet::ElevationGrid& ground, const FigureContent& content,
                const Legend& legend) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 18);
    setColour(cr, ui::kBlack);
    cairo_move_to(cr, kMapLeft, 34);
    cairo_show_text(cr, content.title.c_str());

    // The cells.
    auto picture = cellPicture(map, drawing, ground, content);
    // The scale turns each pixel of the picture into a 4 x 4 square. The filter belongs to the
    // source pattern, so it is set after the source; without NEAREST the cells' edges would blur
    // into each other. The restore takes the scale off again before any line is drawn.
    cairo_save(cr);
    cairo_translate(cr, kMapLeft, kMapTop);
    cairo_scale(cr, kScale, kScale);
    cairo_set_source_surface(cr, picture.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, 200, 200);
    cairo_fill(cr);
    cairo_restore(cr);

    // Until the matching restore, lines and labels are cut at the map's edge and cannot run into
    // the margin or the legend.
    cairo_save(cr);
    cairo_rectangle(cr, kMapLeft, kMapTop, kMapSide, kMapSide);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Structure contours under the geology's lines.
    cairo_set_font_size(cr, 11);
    for (const StructureContour& contour : content.contours) {
        for (const geo::Polyline& line : contour.lines) {
            tracePolyline(cr, line);
        }
        setColour(cr, kStructureContourColour);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Every so many levels a label, at least 70 pixels apart, on the middle of each line long
    // enough to carry one.
    const double pixelsApart = content.contourSpacing / drawing.cellSize.eastWest * kScale;
    // With contours 100 m apart on 25 m cells, pixelsApart is 16 and 70 / 16 rounds up to 5, so
    // labelled levels lie 80 pixels apart. Without a spacing every level may have a label.
    const long labelEvery =
        pixelsApart > 0 ? std::max(1L, static_cast<long>(std::ceil(70 / pixelsApart))) : 1;
    for (const StructureContour& contour : content.contours) {
        // The level's number counts from height 0, not from the lowest contour, and rounding
        // removes the error of the division. At an interval of 50 and labelEvery 5, 500 is level
        // 10 and is labelled; 350 is level 7 and is not.
        if (std::lround(contour.height / content.contourInterval) % labelEvery != 0) {
            continue;
        }
        const std::string label = geology::shortestDecimal(contour.height);
        for (const geo::Polyline& line : contour.lines) {
            const geo::SheetPoint& middle = line[line.size() / 2];
            if (line.size() < 12 || middle.x < 4 || middle.x > 196 || middle.y < 3 ||
                middle.y > 197) {
                continue;
            }
            // Half the width to the left centres the label on the point, and the 4 pixels down
            // bring the middle of the figures, rather than their baseline, onto the line.
            haloText(cr, figureX(middle.x) - textWidth(cr, label) / 2, figureY(middle.y) + 4, label,
                     kStructureContourColour);
        }
    }
    for (const MapLine& contact : drawing.contacts) {
        for (const geo::Polyline& line : contact.lines) {
            tracePolyline(cr, line);
        }
        const bool unconformity = contact.kind == LineKind::unconformity;
        setColour(cr, unconformity ? kUnconformityColour : kContactColour);
        cairo_set_line_width(cr, unconformity ? 1.8 : 1.2);
        const double dashes[] = {7, 3};
        // A count of 0 switches dashing off, so ordinary contacts are solid. The pattern would
        // outlast the stroke, hence the reset below before the faults are drawn.
        cairo_set_dash(cr, dashes, unconformity ? 2 : 0, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_set_font_size(cr, 13);
    for (const MapLine& fault : drawing.faults) {
        const Fault& f = map.faults()[fault.index];
        for (const geo::Polyline& line : fault.lines) {
            tracePolyline(cr, line);
        }
        setColour(cr, kFaultColour);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Closer than the window's 12 cells: a tick every 10 cells is 40 pixels here. They are
        // stroked apart from the fault because their pen is thinner.
        for (const Tick& tick : faultTicks(f, fault.lines, drawing.cellSize, 10, 2)) {
            cairo_move_to(cr, figureX(tick.from.x), figureY(tick.from.y));
            cairo_line_to(cr, figureX(tick.to.x), figureY(tick.to.y));
        }
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The name beside the middle of its longest line.
        const geo::Polyline* longest = nullptr;
        // Longest by number of points, not by distance. The first wins a tie, and a fault with no
        // line on the sheet leaves the pointer null and gets no name.
        for (const geo::Polyline& line : fault.lines) {
            if (!longest || line.size() > longest->size()) {
                longest = &line;
            }
        }
        if (longest) {
            const geo::SheetPoint& middle = (*longest)[longest->size() / 2];
            haloText(cr, figureX(middle.x) + 6, figureY(middle.y) - 6, f.name, kFaultColour);
        }
    }
    cairo_set_font_size(cr, 12);
    for (const AttitudeMark& mark : map.attitudes()) {
        const MapVector strike = onTheMap(mark.gridDipDirection - 90, drawing.cellSize);
        const MapVector dip = onTheMap(mark.gridDipDirection, drawing.cellSize);
        const double x = figureX(mark.x), y = figureY(mark.y);
        cairo_move_to(cr, x - 12 * strike.x, y - 12 * strike.y);
        cairo_line_to(cr, x + 12 * strike.x, y + 12 * strike.y);
        if (mark.dip > 0) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 7 * dip.x, y + 7 * dip.y);
        }
        setColour(cr, kAttitudeColour);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Rounded to a tenth of a degree: 30.26 is written 30.3. A level bed has no tick but still
        // gets its 0.
        const std::string value = geology::shortestDecimal(std::round(mark.dip * 10) / 10);
        haloText(cr, x + 13 * dip.x - textWidth(cr, value) / 2, y + 13 * dip.y + 4, value,
                 kAttitudeColour);
    }
    // Lifts the clip and also brings back the font size, line width and colour from before the
    // save, so what follows sets its own.
    cairo_restore(cr);
    setColour(cr, ui::kBlack);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, kMapLeft, kMapTop, kMapSide, kMapSide);
    cairo_stroke(cr);

    // North, and the scale bar under the map.
    cairo_set_font_size(cr, 14);
    const double northX = kMapLeft + kMapSide - 20, northY = kMapTop + 16;
    cairo_move_to(cr, northX, northY + 26);
    cairo_line_to(cr, northX, northY);
    // The first barb ends away from the tip, so the path moves back there before the second one.
    cairo_rel_line_to(cr, -5, 9);
    cairo_move_to(cr, northX, northY);
    cairo_rel_line_to(cr, 5, 9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    haloText(cr, northX - 5, northY + 42, "N", ui::kBlack);
    const double metresPerPixel = drawing.cellSize.eastWest / kScale;
    // The bar may take up to 240 pixels. With 25 m cells a pixel is 6.25 m, which allows 1500 m;
    // the bar becomes 1000 m and 160 pixels long, its left half filled.
    const double barMetres = scaleBarMetres(240 * metresPerPixel);
    const double barPixels = barMetres / metresPerPixel;
    const double barY = kMapTop + kMapSide + 24;
    cairo_rectangle(cr, kMapLeft, barY, barPixels, 6);
    cairo_stroke(cr);
    cairo_rectangle(cr, kMapLeft, barY, barPixels / 2, 6);
    cairo_fill(cr);
    cairo_set_font_size(cr, 12);
    cairo_move_to(cr, kMapLeft, barY + 22);
    cairo_show_text(cr, "0");
    const std::string barText = barMetres >= 1000
                                    ? geology::shortestDecimal(barMetres / 1000) + " km"
                                    : geology::shortestDecimal(barMetres) + " m";
    cairo_move_to(cr, kMapLeft + barPixels - textWidth(cr, barText) / 2, barY + 22);
    cairo_show_text(cr, barText.c_str());

    // The legend.
    double x = kMapLeft + kMapSide + kLegendGap, y = kMapTop + 14;
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, legend.heading.c_str());
    y += kLineHeight;
    // y is the baseline of the row's text, and the swatch runs from 14 above it to 4 below.
    // legend.units was built from map.units() in the same order, so one index serves both.
    for (std::size_t k = 0; k < map.units().size(); ++k) {
        cairo_rectangle(cr, x, y - kSwatch + 4, kSwatch, kSwatch);
        setColour(cr, map.units()[k].colour);
        cairo_fill_preserve(cr);
        setColour(cr, ui::kBlack);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_move_to(cr, x + kSwatch + 10, y);
        cairo_show_text(cr, legend.units[k].c_str());
        y += kLineHeight;
    }
    y += kLineHeight / 2;
    // Draws one legend row at the current y and moves y on to the next, so the order of the calls
    // is the order of the rows.
    auto lineSample = [&](const std::string& text, ui::Rgb colour, double lineWidth, bool dashed,
                          bool tick) {
        const double dashes[] = {7, 3};
        cairo_set_dash(cr, dashes, dashed ? 2 : 0, 0);
        cairo_move_to(cr, x, y - 5);
        cairo_line_to(cr, x + 30, y - 5);
        setColour(cr, colour);
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        if (tick) {
            cairo_move_to(cr, x + 15, y - 5);
            cairo_line_to(cr, x + 15, y + 3);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        // Black for the text, and also for the attitude symbol below, which sets no colour of its
        // own.
        setColour(cr, ui::kBlack);
        cairo_move_to(cr, x + 40, y);
        cairo_show_text(cr, text.c_str());
        y += kLineHeight;
    };
    lineSample(legend.contact, kContactColour, 1.2, false, false);
    lineSample(legend.unconformity, kUnconformityColour, 1.8, true, false);
    lineSample(legend.fault, kFaultColour, 3, false, true);
    // The attitude symbol: a strike line with its dip tick and value.
    cairo_move_to(cr, x + 3, y - 5);
    cairo_line_to(cr, x + 27, y - 5);
    cairo_move_to(cr, x + 15, y - 5);
    cairo_line_to(cr, x + 15, y + 2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 40, y);
    cairo_show_text(cr, legend.attitude.c_str());
    y += kLineHeight;
    if (!legend.contours.empty()) {
        lineSample(legend.contours, kStructureContourColour, 1, false, false);
    }
}

// Cairo calls this once for each piece of output, in order; `closure` is the string that collects
// them.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string mapFigure(const GeologicalMap& map, const MapDrawing& drawing,
                      const sheet::ElevationGrid& ground, const FigureContent& content,
                      FigureFormat format) {
    const Legend legend = legendOf(map, content);
    // The legend's width is measured in the figure's own font before the figure is made.
    double legendWide = 0;
    {
        // Text can only be measured through a context, and a context needs a surface; one pixel is
        // enough since nothing is painted.
        std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> scratch(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy);
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(scratch.get()),
                                                              cairo_destroy);
        cairo_select_font_face(cr.get(), kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        // The sizes 14 and 18 are those drawFigure sets for the legend and the title.
        cairo_set_font_size(cr.get(), 14);
        legendWide = legendWidth(cr.get(), legend);
        cairo_set_font_size(cr.get(), 18);
        // The title starts at the map's left edge and may use the map's width and the gap first.
        // One 1000 pixels wide asks for 1000 - 800 - 30 = 170 of the legend's column.
        legendWide =
            std::max(legendWide, textWidth(cr.get(), content.title) - kMapSide - kLegendGap);
    }
    // The 7 rows beyond the units are the heading, five samples and the half-row gap, with half a
    // row to spare. Ten units need 542 pixels, less than the 946 the map needs; from 26 units on,
    // at 958, the legend sets the height.
    const double legendHeight = kMapTop + 14 + kLineHeight * (map.units().size() + 7) + kMargin;
    const int width = static_cast<int>(
        std::ceil(kMapLeft + kMapSide + kLegendGap + std::max(legendWide, 160.0) + kMargin));
    const int height =
        static_cast<int>(std::ceil(std::max(kMapTop + kMapSide + 60 + kMargin, legendHeight)));
    // Declared before the surface so that it outlives it: an SVG surface keeps this address and
    // writes to it until it is finished.
    std::string bytes;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        format == FigureFormat::svg
            ? cairo_svg_surface_create_for_stream(appendTo, &bytes, width, height)
            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
        cairo_surface_destroy);
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                              cairo_destroy);
        drawFigure(cr.get(), map, drawing, ground, content, legend);
        // An error in cairo stays with the context and turns later calls into no-ops, so one check
        // after all the drawing finds a failure at any step.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(cairo_status_to_string(cairo_status(cr.get())));
        }
    }
    if (format == FigureFormat::png) {
        cairo_surface_flush(surface.get());
        if (cairo_surface_write_to_png_stream(surface.get(), appendTo, &bytes) !=
            CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error("cairo cannot make the PNG");
        }
    } else {
        // The SVG is complete only once the surface is finished. Left to the destructor, that
        // would come after `bytes` had been taken as the result.
        cairo_surface_finish(surface.get());
    }
    // Checked after the finish, so that a failure while the last of the SVG is written also
    // throws.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    return bytes;
}

}  // namespace geomap
