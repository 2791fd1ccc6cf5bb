#include "ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "sheet/AtomicFile.h"
#include "sheet/NumberRules.h"

namespace ui {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Positions are rounded to whole pixels by the suite's one rule. Values beyond a trillion pixels
// are held there first so that the integer arithmetic below cannot overflow; no picture comes
// near, and the part of such a line that is visible keeps its slope to within a pixel.
bool toPixel(double value, std::int64_t& pixel) {
    if (std::isnan(value)) {
        return false;
    }
    constexpr double kFar = 1e12;
    pixel = sheet::roundHalfEven<std::int64_t>(std::clamp(value, -kFar, kFar));
    return true;
}

// floor(numerator / denominator) for a positive denominator.
__int128 floorDiv(__int128 numerator, __int128 denominator) {
    __int128 quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0) {
        --quotient;
    }
    return quotient;
}

}  // namespace

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width),
      height_(height),
      background_(background),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
              kOpaque | background) {}

void Canvas::clear() {
    // The first row pixel by pixel, the others copied from it a row at a time, which is several
    // times faster than filling them pixel by pixel.
    if (pixels_.empty()) {
        return;
    }
    const auto rowPixels = static_cast<std::ptrdiff_t>(width_);
    std::fill(pixels_.begin(), pixels_.begin() + rowPixels, kOpaque | background_);
    for (auto row = pixels_.begin() + rowPixels; row != pixels_.end(); row += rowPixels) {
        std::copy(pixels_.begin(), pixels_.begin() + rowPixels, row);
    }
}

void Canvas::plotSpan(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                      Rgb colour, bool includeFarEnd) {
    if (x1 == x2 && y1 == y2) {
        plot(x1, y1, colour);
        return;
    }
    bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    // Work along the longer axis as "major"; swapping the ends so that major grows makes the
    // pixels independent of the order the caller gave them in.
    std::int64_t aMajor = xMajor ? x1 : y1, aMinor = xMajor ? y1 : x1;
    std::int64_t bMajor = xMajor ? x2 : y2, bMinor = xMajor ? y2 : x2;
    if (bMajor < aMajor) {
        std::swap(aMajor, bMajor);
        std::swap(aMinor, bMinor);
    }
    const std::int64_t majorSize = xMajor ? width_ : height_;
    const std::int64_t minorSize = xMajor ? height_ : width_;
    const __int128 run = bMajor - aMajor;
    const __int128 rise = bMinor - aMinor;
    // Only the steps that can land on the picture are visited, so a line millions of pixels long
    // costs no more than one across the picture.
    std::int64_t first = std::max<std::int64_t>(aMajor, 0);
    std::int64_t last = std::min<std::int64_t>(includeFarEnd ? bMajor : bMajor - 1, majorSize - 1);
    for (std::int64_t major = first; major <= last; ++major) {
        __int128 step = major - aMajor;
        // Box sides and bars run along an axis; they need no division per pixel.
        auto minor =
            rise == 0
                ? aMinor
                : static_cast<std::int64_t>(aMinor + floorDiv(2 * step * rise + run, 2 * run));
        if (minor < 0 || minor >= minorSize) {
            continue;
        }
        if (xMajor) {
            plot(major, minor, colour);
        } else {
            plot(minor, major, colour);
        }
    }
}

void Canvas::drawLine(double x1, double y1, double x2, double y2, Rgb colour) {
    std::int64_t px1, py1, px2, py2;
    if (!toPixel(x1, px1) || !toPixel(y1, py1) || !toPixel(x2, px2) || !toPixel(y2, py2)) {
        return;
    }
    plotSpan(px1, py1, px2, py2, colour, mode_ == DrawMode::copyPen);
}

void Canvas::drawBox(double x1, double y1, double x2, double y2, Rgb colour) {
    std::int64_t px1, py1, px2, py2;
    if (!toPixel(x1, px1) || !toPixel(y1, py1) || !toPixel(x2, px2) || !toPixel(y2, py2)) {
        return;
    }
    std::int64_t left = std::min(px1, px2), right = std::max(px1, px2);
    std::int64_t top = std::min(py1, py2), bottom = std::max(py1, py2);
    if (left == right || top == bottom) {
        plotSpan(left, top, right, bottom, colour, true);
        return;
    }
    // Four sides that share no pixel, so that inverting the box inverts every pixel once.
    plotSpan(left, top, right, top, colour, true);
    plotSpan(left, bottom, right, bottom, colour, true);
    if (bottom - top >= 2) {
        plotSpan(left, top + 1, left, bottom - 1, colour, true);
        plotSpan(right, top + 1, right, bottom - 1, colour, true);
    }
}

void Canvas::setPixel(double x, double y, Rgb colour) {
    std::int64_t px, py;
    if (toPixel(x, px) && toPixel(y, py)) {
        plot(px, py, colour);
    }
}

void Canvas::setPixelRows(int x, int y, int rows, std::span<const Rgb> colours) {
    const std::int64_t first = std::max<std::int64_t>(x, 0);
    const std::int64_t end =
        std::min<std::int64_t>(std::int64_t{x} + static_cast<std::int64_t>(colours.size()), width_);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + rows, height_);
    if (first >= end) {
        return;
    }
    const Rgb* source = colours.data();
    for (std::int64_t line = top; line < bottom; ++line) {
        std::uint32_t* row = pixels_.data() + index(0, static_cast<int>(line));
        if (mode_ == DrawMode::invert) {
            for (std::int64_t px = first; px < end; ++px) {
                row[px] ^= 0xFFFFFFu;
            }
        } else if (line == top) {
            for (std::int64_t px = first; px < end; ++px) {
                row[px] = kOpaque | source[px - x];
            }
        } else {
            // The rows below the first take its pixels in one copy.
            const std::uint32_t* above = pixels_.data() + index(0, static_cast<int>(top));
            std::copy(above + first, above + end, row + first);
        }
    }
}

void Canvas::drawCircle(double cx, double cy, double radius) {
    std::int64_t x0, y0, r;
    if (!toPixel(cx, x0) || !toPixel(cy, y0) || !toPixel(std::fabs(radius), r)) {
        return;
    }
    // Midpoint circle; the eight symmetric copies meet on the axes and diagonals, so the points
    // are made unique before drawing, or those would be inverted twice.
    std::vector<std::pair<std::int64_t, std::int64_t>> points;
    std::int64_t x = r, y = 0, decision = 1 - r;
    while (y <= x) {
        for (auto [dx, dy] :
             {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}) {
            points.emplace_back(x0 + dx, y0 + dy);
        }
        ++y;
        if (decision < 0) {
            decision += 2 * y + 1;
        } else {
            --x;
            decision += 2 * (y - x) + 1;
        }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (auto [px, py] : points) {
        plot(px, py, kBlack);
    }
}

std::string Canvas::bmpBytes() const {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height_);
    std::string file(54 + imageBytes, '\0');
    auto put = [&file](std::size_t at, std::uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k) {
            file[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    put(10, 54, 4);  // pixel data offset
    put(14, 40, 4);  // BITMAPINFOHEADER
    put(18, static_cast<std::uint32_t>(width_), 4);
    put(22, static_cast<std::uint32_t>(height_), 4);  // positive: rows bottom-up
    put(26, 1, 2);                                    // planes
    put(28, 24, 2);                                   // bits per pixel
    put(34, imageBytes, 4);
    put(38, 3780, 4);  // 96 dpi
    put(42, 3780, 4);
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* pixels = pixels_.data() + index(0, y);
        char* out = file.data() + 54 + static_cast<std::size_t>(height_ - 1 - y) * rowBytes;
        for (int x = 0; x < width_; ++x, out += 3) {
            const Rgb colour = pixels[x];
            out[0] = static_cast<char>(blueOf(colour));
            out[1] = static_cast<char>(greenOf(colour));
            out[2] = static_cast<char>(redOf(colour));
        }
    }
    return file;
}

void Canvas::saveBmp(const std::filesystem::path& path) const {
    sheet::writeFileAtomically(path, bmpBytes(), sheet::Durability::unflushed);
}

}  // namespace ui
