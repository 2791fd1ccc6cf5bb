#include "cutfiles/LabelFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "cutfiles/PinHoles.h"

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;
// Card left between a label and the piece's edge, a pin hole or a seam.
constexpr double kMarginMm = 0.5;
// Of the label's size: above the baseline, below it.
constexpr double kAscent = 0.9;
constexpr double kDescent = 0.25;

// The width of the text in units of its size.
double widthInSizes(const std::string& text) {
    double width = 0;
    for (std::size_t k = 0; k < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c < 0x80) {
            width += c == ' ' ? 0.35 : (c == 'm' || c == 'w' || c == 'M' || c == 'W') ? 1.0 : 0.7;
            ++k;
        } else {
            width += 1.0;
            k += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        }
    }
    return width;
}

bool clearOf(const Box& box, const LabelKeepOut& keepOut) {
    for (const MmPoint& pin : keepOut.pins) {
        const double dx = std::max({0.0, box.left - pin.x, pin.x - box.right});
        const double dy = std::max({0.0, box.top - pin.y, pin.y - box.bottom});
        if (std::hypot(dx, dy) < kPinDiameterMm / 2 + kMarginMm) {
            return false;
        }
    }
    for (double x : keepOut.seamsX) {
        if (box.left - kMarginMm < x && x < box.right + kMarginMm) {
            return false;
        }
    }
    for (double y : keepOut.seamsY) {
        if (box.top - kMarginMm < y && y < box.bottom + kMarginMm) {
            return false;
        }
    }
    return true;
}

}  // namespace

Box labelBox(const CardLabel& label) {
    const double half = widthInSizes(label.text) * label.sizeMm / 2;
    return {label.at.x - half, label.at.y - kAscent * label.sizeMm, label.at.x + half,
            label.at.y + kDescent * label.sizeMm};
}

LabelFitter::LabelFitter(Components pieces, CellMm cell, LabelKeepOut keepOut)
    : pieces_(std::move(pieces)),
      cell_(cell),
      keepOut_(std::move(keepOut)),
      heldSums_(static_cast<std::size_t>(kCells + 1) * (kCells + 1), 0),
      boxes_(static_cast<std::size_t>(pieces_.count), {kCells, 1, kCells, 1}) {
    auto sum = [this](int i, int j) -> int& {
        return heldSums_[static_cast<std::size_t>(i) * (kCells + 1) + static_cast<std::size_t>(j)];
    };
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            const int p = pieces_.at(i, j);
            sum(i, j) = (p ? 1 : 0) + sum(i - 1, j) + sum(i, j - 1) - sum(i - 1, j - 1);
            if (p) {
                CellBox& box = boxes_[static_cast<std::size_t>(p - 1)];
                box = {std::min(box.west, i), std::max(box.east, i), std::min(box.north, j),
                       std::max(box.south, j)};
            }
        }
    }
}

bool LabelFitter::allHeld(int i0, int i1, int j0, int j1) const {
    if (i0 < 1 || j0 < 1 || i1 > kCells || j1 > kCells || i0 > i1 || j0 > j1) {
        return false;
    }
    auto sum = [this](int i, int j) {
        return heldSums_[static_cast<std::size_t>(i) * (kCells + 1) + static_cast<std::size_t>(j)];
    };
    const int held = sum(i1, j1) - sum(i0 - 1, j1) - sum(i1, j0 - 1) + sum(i0 - 1, j0 - 1);
    return held == (i1 - i0 + 1) * (j1 - j0 + 1);
}

std::optional<CardLabel> LabelFitter::fit(int piece, MmPoint anchor,
                                          const std::string& text) const {
    if (piece < 1 || piece > pieces_.count) {
        return std::nullopt;
    }
    const CellBox& cells = boxes_[static_cast<std::size_t>(piece - 1)];
    if (cells.west > cells.east) {
        return std::nullopt;  // no cell lies wholly on it
    }
    // Candidate centres half a cell apart over the piece's box; of those where the label fits,
    // the nearest the anchor, the first listed of those as near.
    const double width = widthInSizes(text);
    for (double size : kLabelSizesMm) {
        const double baseline = (kAscent - kDescent) / 2 * size;
        const double half = width * size / 2;
        std::optional<CardLabel> nearest;
        double nearestDistance = 0;
        for (int a = 2 * (cells.west - 1); a <= 2 * cells.east; ++a) {
            for (int b = 2 * (cells.north - 1); b <= 2 * cells.south; ++b) {
                const MmPoint centre{a * cell_.x / 2, b * cell_.y / 2};
                // The distance is no less than either side: a centre whose side reaches the
                // nearest one's distance cannot be nearer.
                const double dx = centre.x - anchor.x, dy = centre.y - anchor.y;
                if (nearest && std::max(std::abs(dx), std::abs(dy)) >= nearestDistance) {
                    continue;
                }
                const MmPoint at{centre.x, centre.y + baseline};
                const Box box{at.x - half, at.y - kAscent * size, at.x + half,
                              at.y + kDescent * size};
                // The cells under the box and its margin: all of them the piece's, which a box
                // of held cells is as soon as one of them is.
                const int i0 = static_cast<int>(std::floor((box.left - kMarginMm) / cell_.x)) + 1;
                const int i1 = static_cast<int>(std::ceil((box.right + kMarginMm) / cell_.x));
                const int j0 = static_cast<int>(std::floor((box.top - kMarginMm) / cell_.y)) + 1;
                const int j1 = static_cast<int>(std::ceil((box.bottom + kMarginMm) / cell_.y));
                if (!allHeld(i0, i1, j0, j1) || pieces_.at(i0, j0) != piece ||
                    !clearOf(box, keepOut_)) {
                    continue;
                }
                const double distance = std::hypot(dx, dy);
                if (!nearest || distance < nearestDistance) {
                    nearest = CardLabel{text, at, size};
                    nearestDistance = distance;
                }
            }
        }
        if (nearest) {
            return nearest;
        }
    }
    return std::nullopt;
}

}  // namespace cutfiles
