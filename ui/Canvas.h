#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ui/Colour.h"

namespace ui {

enum class DrawMode { copyPen, invert };

// A picture area's persistent image, drawn only by our own rules so that every figure is
// pixel-exact and a figure drawn twice in `invert` mode leaves no trace.
//
// Coordinates are real numbers; a point falls on the pixel roundHalfEven(x), roundHalfEven(y),
// the same rule the tools use when they store a position, so a figure drawn to a raw mouse position
// and erased through its stored rounded end covers the same pixels.
//
// A line covers one pixel per step along its longer axis, the other coordinate rounded from the
// exact line; the ends are put in a fixed order first, so a line from a to b and one from b to a
// cover the same pixels. In `copyPen` both ends are drawn. In `invert` a line of non-zero length
// leaves out its end that is later along the longer axis: lines chained end to end (a section
// outline, a polyline) then invert each joint once instead of twice. A line of zero length is
// exactly one pixel in both modes.
class Canvas {
  public:
    Canvas(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb background() const { return background_; }
    DrawMode drawMode() const { return mode_; }

    void clear();
    void setDrawMode(DrawMode mode) { mode_ = mode; }
    void drawLine(double x1, double y1, double x2, double y2) { drawLine(x1, y1, x2, y2, kBlack); }
    void drawLine(double x1, double y1, double x2, double y2, Rgb colour);
    // Outline of the rectangle, both corners included, each pixel once.
    void drawBox(double x1, double y1, double x2, double y2) { drawBox(x1, y1, x2, y2, kBlack); }
    void drawBox(double x1, double y1, double x2, double y2, Rgb colour);
    // Sets the pixel in the given colour (inverts it in `invert` mode).
    void setPixel(double x, double y, Rgb colour);
    // The same at whole pixels, for the drawings that set every pixel of a map.
    void setPixel(int x, int y, Rgb colour) { plot(x, y, colour); }
    // The same for colours.size() pixels from (x, y) eastwards, on `rows` rows from y down: a
    // drawing of a whole map writes it row by row, as the pixels lie in memory. Pixels beyond the
    // picture are left out.
    void setPixelRows(int x, int y, int rows, std::span<const Rgb> colours);
    void drawCircle(double cx, double cy, double radius);

    Rgb pixel(int x, int y) const { return pixels_[index(x, y)] & 0xFFFFFF; }
    // Rows top to bottom, 0xFFRRGGBB a pixel: the layout QImage::Format_RGB32 paints directly.
    const std::uint32_t* data() const { return pixels_.data(); }
    // Same size and same pixels; the draw mode is not part of the picture.
    bool operator==(const Canvas& other) const {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

    // Writes the image as an uncompressed 24-bit BMP; throws std::runtime_error with the
    // system's reason when the file cannot be written.
    void saveBmp(const std::filesystem::path& path) const;
    // The bytes saveBmp writes.
    std::string bmpBytes() const;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    void plot(std::int64_t x, std::int64_t y, Rgb colour) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        std::uint32_t& target = pixels_[index(static_cast<int>(x), static_cast<int>(y))];
        target = mode_ == DrawMode::invert ? target ^ 0xFFFFFFu : 0xFF000000u | colour;
    }
    void plotSpan(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Rgb colour,
                  bool includeFarEnd);

    int width_;
    int height_;
    Rgb background_;
    DrawMode mode_ = DrawMode::copyPen;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace ui
