#include <gtest/gtest.h>

#include "enlargement/Enlargement.h"

namespace {

// B(r, c) = 100 + 10r + c for a window at (10, 10): 10 × row + column - 10 m, 0 m on row and
// column 0 as on a decoded sheet.
enlargement::EnlargerGrid linearGrid() {
    enlargement::EnlargerGrid grid;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            grid.set(row, column, 10 * row + column - 10);
        }
    }
    return grid;
}

}  // namespace

TEST(Enlargement, TheWindowIsLimitedToTheSheetThenRoundedHalfToEven) {
    struct Case {
        float x, y;
        int row, column;
    };
    const Case cases[] = {
        {20, 10, 10, 20},  {230, 300, 159, 159},   {159.4f, 158.6f, 159, 159},
        {-5, -0.4f, 0, 0}, {10.5f, 11.5f, 12, 10}, {0.2f, 199.9f, 159, 0},
    };
    for (const Case& c : cases) {
        const enlargement::WindowCorner corner = enlargement::windowCornerAt(c.x, c.y);
        EXPECT_EQ(corner.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(corner.column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(enlargement::enlargeAt(linearGrid(), c.x, c.y)->corner.column, c.column);
    }
}

TEST(Enlargement, ALinearWindowIsReproducedUpToRounding) {
    const auto made = enlargement::enlargeAt(linearGrid(), 10, 10);
    EXPECT_EQ(made->grid.at(1, 1), 102);  // 102.2
    EXPECT_EQ(made->grid.at(4, 4), 109);  // 108.8
    EXPECT_EQ(made->grid.at(5, 5), 111);  // on source cell (11, 11)
    EXPECT_EQ(made->grid.at(200, 1), 500);
    EXPECT_EQ(made->grid.at(200, 200), 540);
    EXPECT_EQ(made->grid.at(0, 0), 0);  // outside the sheet, never written
    // The last cell lies at the far edge of block cell 39.
    EXPECT_EQ(made->lastBase, 39);
    EXPECT_EQ(made->lastFraction, 1.0f);
}

TEST(Enlargement, TheBlockTakesTheRoundedPositionsAndMissingDataAsMinusTwo) {
    enlargement::EnlargerGrid source = linearGrid();
    source.set(10, 12, -1000);  // a "-9999" field
    // At a half pixel every position is rounded on its own: 10.5, 11.5 and 12.5 give columns 10,
    // 12 and 12.
    const auto made = enlargement::enlargeAt(source, 10.5f, 10);
    EXPECT_EQ(made->corner.column, 10);
    EXPECT_EQ(made->block.at(0, 0), source.at(10, 10));
    EXPECT_EQ(made->block.at(0, 1), -2);
    EXPECT_EQ(made->block.at(0, 2), -2);
    EXPECT_EQ(made->block.at(1, 1), source.at(11, 12));
    EXPECT_EQ(made->block.at(41, 41), source.at(51, 52));  // gathered, though the blend stops at 40
    EXPECT_EQ(made->block.at(42, 42), 0);
    // Between the missing cell (-2 m) and its southern neighbour, 112 m: 20.8 at one fifth.
    EXPECT_EQ(made->grid.at(1, 5), 21);
}
