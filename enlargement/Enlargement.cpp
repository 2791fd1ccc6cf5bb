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
// its position there in fifths, 0 to 5. Rows and columns share it; worked out once rather than
// with a division per cell. Only k = 200 lies at 40, past the last block cell: it is the far edge
// of cell 39, at 5 fifths.
struct BlockPositions {
    std::array<int, 201> base{};
    std::array<int, 201> fifths{};
};

const BlockPositions& blockPositions() {
    static const BlockPositions positions = [] {
        BlockPositions table;
        for (std::size_t k = 1; k <= 200; ++k) {
            const int base = std::min(static_cast<int>(k) / 5, kWindowCells - 1);
            table.base[k] = base;
            table.fifths[k] = static_cast<int>(k) - 5 * base;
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
    const EnlargementPlace place = enlargeInto(source, x, y, made->block, made->grid);
    made->corner = place.corner;
    made->lastBase = place.lastBase;
    made->lastFraction = place.lastFraction;
    return made;
}

EnlargementPlace enlargeInto(const EnlargerGrid& source, float x, float y, WindowBlock& block,
                             EnlargerGrid& grid) {
    auto [left, top] = limitedToSheet(x, y);

    // Gathered first, so the pass below reads only the block; offset 41 is copied but never read.
    // Each offset's source row and column is rounded on its own, once.
    std::array<int, kWindowCells + 2> rows;
    std::array<int, kWindowCells + 2> columns;
    for (int k = 0; k <= kWindowCells + 1; ++k) {
        rows[static_cast<std::size_t>(k)] = sheet::roundHalfEven<int>(top + k);
        columns[static_cast<std::size_t>(k)] = sheet::roundHalfEven<int>(left + k);
    }
    for (int a = 0; a <= kWindowCells + 1; ++a) {
        const std::int32_t* sourceRow = source.along(rows[static_cast<std::size_t>(a)]);
        for (int b = 0; b <= kWindowCells + 1; ++b) {
            const std::int32_t cell = sourceRow[columns[static_cast<std::size_t>(b)]];
            // Missing data enters as -2 m, just below sea level: it barely pulls on its
            // neighbours, and an enlarged cell rounds below 0 (missing) only where it dominates.
            block.set(a, b, cell < 0 ? -2 : cell);
        }
    }

    // Each row blends down the block's columns first: five times the blend of each column at the
    // row's fifths. Each cell then blends two of those across, which by the distributive law is
    // the same whole number as blendAtFifths forms from the four cells.
    const BlockPositions& positions = blockPositions();
    std::array<std::int32_t, kWindowCells + 1> down;
    for (std::size_t i = 1; i <= 200; ++i) {
        const int south = positions.fifths[i];
        const int north = 5 - south;
        const std::int32_t* northCells = block.along(positions.base[i]);
        const std::int32_t* southCells = northCells + WindowBlock::kStorage;
        for (std::size_t c = 0; c < down.size(); ++c) {
            down[c] = north * northCells[c] + south * southCells[c];
        }
        std::int32_t* enlarged = grid.along(static_cast<int>(i));
        for (std::size_t j = 1; j <= 200; ++j) {
            const auto c = static_cast<std::size_t>(positions.base[j]);
            const int east = positions.fifths[j];
            enlarged[j] = roundedTwentyFifths((5 - east) * down[c] + east * down[c + 1]);
        }
    }
    const int lastBase = positions.base[200];
    return {windowCornerAt(x, y), static_cast<std::int16_t>(lastBase),
            static_cast<float>(200 / 5.0 - lastBase)};
}

}  // namespace enlargement
