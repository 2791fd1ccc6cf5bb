/*
 * Draws pages with cairo and returns them as PDF bytes, SVG bytes or a picture. The three writers
 * open different surfaces, but each scales its context so that one unit is a millimetre and then
 * calls drawItems, so the item functions work in page millimetres whatever the output. Those
 * functions share one context and leave no path, dash or transform behind for the next item. PDF
 * and SVG output gathers in a string through appendTo and is complete only once finish() has run.
 */
#include "handouts/PageWriter.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace handouts {

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so a page 210 mm wide is about 595.3 points.
constexpr double kPointsPerMm = 72.0 / 25.4;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Cairo calls this with one block of output after another; closure is the string they are joined
// in. The string must stay alive as long as the surface can still write, which is why the writers
// declare it before the surface: locals are destroyed in reverse order.
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, ui::Rgb colour) {
    cairo_set_source_rgb(cr, ui::redOf(colour) / 255.0, ui::greenOf(colour) / 255.0,
                         ui::blueOf(colour) / 255.0);
}

// The size is in the context's units, so it means millimetres only where the context is scaled to
// them.
void setFont(cairo_t* cr, double sizeMm, bool bold) {
    cairo_select_font_face(cr, kPageFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, sizeMm);
}

// Fills first and strokes second, so the outline keeps its full width over the fill. The
// preserving calls keep the path for the next step, and the last line clears it. A path without
// points draws nothing.
void drawPath(cairo_t* cr, const PathItem& path) {
    if (path.points.empty()) {
        return;
    }
    cairo_new_path(cr);
    cairo_move_to(cr, path.points[0].x, path.points[0].y);
    for (std::size_t k = 1; k < path.points.size(); ++k) {
        cairo_line_to(cr, path.points[k].x, path.points[k].y);
    }
    if (path.closed) {
        cairo_close_path(cr);
    }
    if (path.fill) {
        setColour(cr, *path.fill);
        cairo_fill_preserve(cr);
    }
    if (path.stroke) {
        setColour(cr, path.stroke->colour);
        cairo_set_line_width(cr, path.stroke->widthMm);
        if (path.stroke->dashMm > 0) {
            const double dash[] = {path.stroke->dashMm, path.stroke->dashMm};
            cairo_set_dash(cr, dash, 2, 0);
        }
        cairo_stroke_preserve(cr);
        // The dash pattern stays set in the context, so without this reset the solid lines after a
        // dashed one would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_new_path(cr);
}

// Moves the origin to the anchor point and turns the axes there, then starts the text back along
// the turned baseline: a text 10 mm wide anchored at its middle starts 5 mm before the point. With
// y downwards, cairo's positive angles turn clockwise, as TextItem has them.
void drawText(cairo_t* cr, const TextItem& text) {
    setFont(cr, text.sizeMm, text.bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.text.c_str(), &extents);
    const double shift = text.anchor == Anchor::start    ? 0
                         : text.anchor == Anchor::middle ? extents.x_advance / 2
                                                         : extents.x_advance;
    cairo_save(cr);
    cairo_translate(cr, text.at.x, text.at.y);
    cairo_rotate(cr, text.angleDegrees * std::numbers::pi / 180);
    setColour(cr, text.colour);
    cairo_move_to(cr, -shift, 0);
    cairo_show_text(cr, text.text.c_str());
    // Showing text leaves a current point after the last letter, which is dropped here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// The canvas needs at least one column and one row, since the scale divides by both.
void drawImage(cairo_t* cr, const ImageItem& image) {
    const ui::Canvas& pixels = *image.pixels;
    // The canvas's rows are cairo's RGB24 layout, 0xXXRRGGBB a pixel, with no padding.
    Surface source(cairo_image_surface_create_for_data(
                       reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.data())),
                       CAIRO_FORMAT_RGB24, pixels.width(), pixels.height(), pixels.width() * 4),
                   cairo_surface_destroy);
    cairo_save(cr);
    cairo_rectangle(cr, image.left, image.top, image.width, image.height);
    cairo_clip(cr);
    cairo_translate(cr, image.left, image.top);
    // From here one unit is one canvas pixel: 118 rows stretched over 50 mm are about 0.42 mm
    // each.
    cairo_scale(cr, image.width / pixels.width(), image.height / pixels.height());
    cairo_set_source_surface(cr, source.get(), 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source.
    // Nearest keeps the cells' edges sharp where smoothing would blend neighbouring colours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Butt caps end each line and dash exactly at its length. An item holding more than one kind would
// draw only the first, in the order path, text, image; an empty one draws nothing.
void drawItems(cairo_t* cr, const Page& page) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const Page::Item& item : page.items) {
        if (item.path) {
            drawPath(cr, *item.path);
        } else if (item.text) {
            drawText(cr, *item.text);
        } else if (item.image) {
            drawImage(cr, *item.image);
        }
    }
}

// Finishing makes cairo write out what it still holds, so the status is read afterwards: a failure
// in that last writing is caught too.
void finish(cairo_surface_t* surface, const char* format) {
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string(format) + ": " +
                                 cairo_status_to_string(cairo_surface_status(surface)));
    }
}

}  // namespace

// With no pages the surface is opened at A4 size and nothing is drawn on it.
std::string pdfBytes(const std::vector<Page>& pages) {
    std::string bytes;
    const double width = pages.empty() ? 210 : pages[0].widthMm;
    const double height = pages.empty() ? 297 : pages[0].heightMm;
    Surface surface(cairo_pdf_surface_create_for_stream(appendTo, &bytes, width * kPointsPerMm,
                                                        height * kPointsPerMm),
                    cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    for (const Page& page : pages) {
        // The size has to be set before anything is drawn on the page it applies to.
        cairo_pdf_surface_set_size(surface.get(), page.widthMm * kPointsPerMm,
                                   page.heightMm * kPointsPerMm);
        // Saving and restoring keeps the scale to one page; otherwise the second page would be
        // scaled by 2.83 twice over.
        cairo_save(context.get());
        cairo_scale(context.get(), kPointsPerMm, kPointsPerMm);
        drawItems(context.get(), page);
        cairo_restore(context.get());
        cairo_show_page(context.get());
    }
    // The context lets go of the surface before the surface is finished.
    context.reset();
    finish(surface.get(), "PDF");
    return bytes;
}

// One page, its size fixed when the surface is made, so the scale needs no saving or restoring.
std::string svgBytes(const Page& page) {
    std::string bytes;
    Surface surface(
        cairo_svg_surface_create_for_stream(appendTo, &bytes, page.widthMm * kPointsPerMm,
                                            page.heightMm * kPointsPerMm),
        cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(context.get(), kPointsPerMm, kPointsPerMm);
    drawItems(context.get(), page);
    context.reset();
    finish(surface.get(), "SVG");
    return bytes;
}

// Sizes are rounded to whole pixels: 210 by 297 mm at 10 dots per millimetre gives 2100 by 2970.
ui::Canvas pagePicture(const Page& page, double dotsPerMm) {
    const int width = static_cast<int>(std::lround(page.widthMm * dotsPerMm));
    const int height = static_cast<int>(std::lround(page.heightMm * dotsPerMm));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                    cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    // A new image surface is black in this format, so the white goes down before the items.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, dotsPerMm, dotsPerMm);
    drawItems(cr, page);
    context.reset();
    // Cairo asks for a flush before the pixels are read directly, and the status is checked before
    // that reading because a failed surface has no pixels to give.
    cairo_surface_flush(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
    }
    ui::Canvas picture(width, height, ui::kWhite);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, which cairo may make longer than the width's four bytes a
        // pixel.
        const auto* row =
            reinterpret_cast<const ui::Rgb*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::vector<ui::Rgb> colours(row, row + width);
        for (ui::Rgb& colour : colours) {
            // The top byte of an RGB24 pixel is unused and its value is not fixed, so it is
            // cleared to leave the plain colour.
            colour &= 0xFFFFFF;
        }
        picture.setPixelRows(0, y, 1, colours);
    }
    return picture;
}

// This context is not scaled, so a size given in millimetres yields an advance in the same unit.
// The advance is also what drawText uses to place middle and end anchors.
double textWidthMm(const std::string& text, double sizeMm, bool bold) {
    // One small surface measures every text of the thread's pages.
    thread_local Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1),
                                 cairo_surface_destroy);
    // Declared after the surface, so it is destroyed first when the thread ends.
    thread_local Context context(cairo_create(surface.get()), cairo_destroy);
    setFont(context.get(), sizeMm, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(context.get(), text.c_str(), &extents);
    return extents.x_advance;
}

}  // namespace handouts
