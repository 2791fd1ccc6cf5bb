#include "enlargement/Enlargement.h"

#include <algorithm>
#include <array>
#include <utility>

#include "enlargement/FifthsBlend.h"
#include "sheet/NumberRules.h"

namespace enlargement {

namespace {

constexpr int kWindowCells = 40;
constexpr float kLastWindowCorner = 159;  // the window's far edge then lies on source cell 199

// Where enlarged row or column k (1 to 200) falls in the block: the block cell it lies in and
// its position there, 0 to 1 in fifths, as a whole number of fifths and as the window's state
// holds it. Rows and columns share it; worked out once rather than with a division per cell.
struct BlockPosition {
    std::int16_t base;
    int fifths;
    float fraction;
};

const std::array<BlockPosition, 201>& blockPositions() {
    static const auto positions = [] {
        std::array<BlockPosition, 201> table{};
        for (int k = 1; k <= 200; ++k) {
            // Only k = 200 lies at 40, past the last block cell: it is the far edge of cell 39.
            auto base = static_cast<std::int16_t>(std::min(k / 5, kWindowCells - 1));
            table[static_cast<std::size_t>(k)] = {base, k - 5 * base,
                                                  static_cast<float>(k / 5.0 - base)};
        }
        return table;
    }();
    return positions;
}

// The release position limited to the positions whose window lies on the sheet, in the order the
// enlarger has always limited them.
std::pair<float, float> limitedToSheet(float x, float y) {
    x = std::min(x, kLastWindowCorner);
    y = std::min(y, kLastWindowCorner);
    x = std::max(x, 0.0f);
    y = std::max(y, 0.0f);
    return {x, y};
}

}  // namespace

WindowCorner windowCornerAt(float x, float y) {
    auto [left, top] = limitedToSheet(x, y);
    return {sheet::roundHalfEven<int>(top), sheet::roundHalfEven<int>(left)};
}

std::unique_ptr<Enlargement> enlargeAt(const EnlargerGrid& source, float x, float y) {
    auto made = std::make_unique<Enlargement>();
    made->corner = windowCornerAt(x, y);
    auto [left, top] = limitedToSheet(x, y);

    // Gathered first, so the pass below reads only the block; offset 41 is copied but never read.
    for (int a = 0; a <= kWindowCells + 1; ++a) {
        for (int b = 0; b <= kWindowCells + 1; ++b) {
            std::int32_t cell =
                source.at(sheet::roundHalfEven<int>(top + a), sheet::roundHalfEven<int>(left + b));
            // Missing data enters as -2 m, just below sea level: it barely pulls on its
            // neighbours, and an enlarged cell rounds below 0 (missing) only where it dominates.
            made->block.set(a, b, cell < 0 ? -2 : cell);
        }
    }

    const WindowBlock& block = made->block;
    const auto& positions = blockPositions();
    for (int i = 1; i <= 200; ++i) {
        const BlockPosition& row = positions[static_cast<std::size_t>(i)];
        const int r = row.base;
        for (int j = 1; j <= 200; ++j) {
            const BlockPosition& column = positions[static_cast<std::size_t>(j)];
            const int c = column.base;
            made->grid.set(i, j,
                           blendAtFifths(block.at(r, c), block.at(r, c + 1), block.at(r + 1, c),
                                         block.at(r + 1, c + 1), row.fifths, column.fifths));
        }
    }
    const BlockPosition& last = positions[200];
    made->lastBase = last.base;
    made->lastFraction = last.fraction;
    return made;
}

}  // namespace enlargement
