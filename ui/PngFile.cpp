/*
 * Encodes a Canvas as a PNG in memory through libpng, row by row into a string. The string goes to
 * the atomic file writer only once complete, so an encoding failure throws before the writer is
 * called.
 */
#include "ui/PngFile.h"

#include <png.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sheet/AtomicFile.h"
#include "wording/Translation.h"

namespace ui {

namespace {

// libpng hands over its output piece by piece; the I/O pointer is the string registered with
// png_set_write_fn.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

}  // namespace

std::string pngBytes(const ui::Canvas& canvas, const std::string& name) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is also null when png could not be created, so one test covers both failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error(
            wording::fill(wording::translate("ui", "%1\nPNGを作れません"), {name}));
    }
    std::string file;
    std::vector<png_byte> row(static_cast<std::size_t>(canvas.width()) * 3);
    // setjmp returns 0 at first; a later libpng error jumps back here with a nonzero value. It
    // therefore precedes the writing calls, and file and row are constructed above it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error(
            wording::fill(wording::translate("ui", "%1\nPNGを作れません"), {name}));
    }
    png_set_write_fn(png, &file, appendToString, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            ui::Rgb colour = canvas.pixel(x, y);
            // Pixel 2, for example, fills bytes 6 to 8.
            row[3 * x] = static_cast<png_byte>(ui::redOf(colour));
            row[3 * x + 1] = static_cast<png_byte>(ui::greenOf(colour));
            row[3 * x + 2] = static_cast<png_byte>(ui::blueOf(colour));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

void savePng(const ui::Canvas& canvas, const std::filesystem::path& path) {
    sheet::writeFileAtomically(path, pngBytes(canvas, path.string()), sheet::Durability::unflushed);
}

}  // namespace ui
