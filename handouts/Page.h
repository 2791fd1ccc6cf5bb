#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Canvas.h"
#include "ui/Colour.h"

namespace handouts {

// A point on a page, millimetres right of its left edge and down from its top.
struct PagePoint {
    double x;
    double y;
};

struct Stroke {
    ui::Rgb colour = ui::kBlack;
    double widthMm = 0.2;
    double dashMm = 0;  // dashes and gaps this long; 0 for a solid line
};

// A line through the points, closed when asked; filled, stroked or both.
struct PathItem {
    std::vector<PagePoint> points;
    bool closed = false;
    std::optional<ui::Rgb> fill;
    std::optional<Stroke> stroke;
};

enum class Anchor { start, middle, end };

// Text set from its baseline point: `anchor` says which of its ends or its middle lies there;
// turned by `angleDegrees` clockwise about that point.
struct TextItem {
    PagePoint at;
    std::string text;
    double sizeMm = 3;
    Anchor anchor = Anchor::start;
    double angleDegrees = 0;
    bool bold = false;
    ui::Rgb colour = ui::kBlack;
};

// A picture stretched over a rectangle, each pixel a sharp-edged patch: a fill of cells.
struct ImageItem {
    std::shared_ptr<const ui::Canvas> pixels;
    double left, top, width, height;
};

// A page as what is drawn on it, in order: written as PDF or SVG, or printed, by the same items.
struct Page {
    double widthMm = 210;
    double heightMm = 297;
    struct Item {
        std::optional<PathItem> path;
        std::optional<TextItem> text;
        std::optional<ImageItem> image;
    };
    std::vector<Item> items;

    void add(PathItem path) { items.push_back({std::move(path), std::nullopt, std::nullopt}); }
    void add(TextItem text) { items.push_back({std::nullopt, std::move(text), std::nullopt}); }
    void add(ImageItem image) { items.push_back({std::nullopt, std::nullopt, std::move(image)}); }
    void line(PagePoint a, PagePoint b, Stroke stroke) { add(PathItem{{a, b}, false, {}, stroke}); }
    void box(double left, double top, double width, double height, std::optional<ui::Rgb> fill,
             std::optional<Stroke> stroke) {
        add(PathItem{
            {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}},
            true,
            fill,
            stroke});
    }
};

}  // namespace handouts
