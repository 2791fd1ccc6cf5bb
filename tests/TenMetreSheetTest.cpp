#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "sheet/Cp932.h"
#include "sheet/NumberRules.h"
#include "support/ConvertFixture.h"
#include "support/SheetFixture.h"

namespace {

using fixture::DemBuilder;
using fixture::fieldOf;

const convert::Mesh kSheet = *convert::parseMesh("533945");
const convert::Mesh kNorthOfIt = *convert::parseMesh("533955");

// A grid of 90 × 60 cells (5" × 5") over a sheet whose elevation, in 50 m cells of sheet 533945
// (column c, row r, cell (r, c)'s centre at (r, c)), is 300 + 2c - r metres. `sheetsNorth` shifts
// the grid to the sheet that many sheets further north, which continues the same surface.
DemBuilder evenGrid(const std::string& mesh, int sheetsNorth) {
    DemBuilder dem;
    dem.mesh = mesh;
    dem.columns = 90;
    dem.rows = 60;
    dem.tuples = fixture::surfaceTuples(90, 60, [&](int column, int row) {
        double c = 5.0 * (column + 0.5) / 2.25 + 0.5;
        double r = (5.0 * (row + 0.5) - 300.0 * sheetsNorth) / 1.5 + 0.5;
        return 300 + 2 * c - r;
    });
    return dem;
}

// A rough surface that changes by tens of metres from one 50 m cell to the next.
DemBuilder roughGrid() {
    DemBuilder dem = evenGrid("533945", 0);
    dem.tuples = fixture::surfaceTuples(90, 60, [](int column, int row) {
        return 500 + 150 * std::sin(column * 1.3) * std::cos(row * 0.7) + 3.0 * row;
    });
    return dem;
}

}  // namespace

TEST(TenMetreSheet, EnlargedCellsLieAtFifthsOfTheSourceCells) {
    auto tiles = fixture::tilesOf({evenGrid("533945", 0)});
    auto made = convert::tenMetreSheet(tiles, kSheet, enlargement::windowCornerAt(20, 10), "");
    auto records = fixture::writtenAndRead(made);
    // Cell (i, j) lies at (row 10 + i/5, column 20 + j/5): 330 + 0.4 j - 0.2 i metres, written in
    // whole metres.
    EXPECT_EQ(fieldOf(records, 1, 1), "03300");      // 330.2
    EXPECT_EQ(fieldOf(records, 4, 3), "03310");      // 331.0
    EXPECT_EQ(fieldOf(records, 5, 5), "03310");      // on source cell (11, 21)
    EXPECT_EQ(fieldOf(records, 1, 200), "02900");    // 290.4
    EXPECT_EQ(fieldOf(records, 200, 200), "03700");  // on source cell (50, 60)
    EXPECT_EQ(made.cellsWithoutData, 0);
}

TEST(TenMetreSheet, EveryFifthCellMatchesTheFiftyMetreSheet) {
    auto tiles = fixture::tilesOf({roughGrid()});
    auto fifty = fixture::writtenAndRead(convert::fiftyMetreSheet(tiles, kSheet, ""));
    for (auto [x, y] : {std::pair{0.0, 0.0}, {37.0, 121.0}, {159.0, 159.0}}) {
        auto window = enlargement::windowCornerAt(x, y);
        auto ten = fixture::writtenAndRead(convert::tenMetreSheet(tiles, kSheet, window, ""));
        for (int k = 1; k <= 40; ++k) {
            for (int m = 1; m <= 40; ++m) {
                // Both sample the same point; the 50 m sheet keeps tenths, the 10 m one metres.
                double tenths =
                    std::atof(fieldOf(fifty, window.column + m, window.row + k).c_str());
                double metres = std::atof(fieldOf(ten, 5 * m, 5 * k).c_str()) / 10;
                ASSERT_LE(std::abs(metres - tenths / 10), 0.55)
                    << x << "," << y << " " << k << "," << m;
            }
        }
    }
}

TEST(TenMetreSheet, LaidOutAsAnEnlargedSheetOfTheWholeSheet) {
    auto tiles = fixture::tilesOf({roughGrid()});
    auto fifty = fixture::writtenAndRead(convert::fiftyMetreSheet(tiles, kSheet, "箱根"));
    auto ten = fixture::writtenAndRead(
        convert::tenMetreSheet(tiles, kSheet, enlargement::windowCornerAt(100, 50), "箱根"));
    EXPECT_EQ(ten[0], fifty[0]);
    for (int row = 1; row <= 200; ++row) {
        ASSERT_EQ(ten[row].substr(0, 9), fifty[row].substr(0, 9));
        ASSERT_EQ(ten[row].size(), 1009u);
        for (int column = 1; column <= 200; ++column) {
            ASSERT_EQ(fieldOf(ten, column, row).back(), U'0') << column << "," << row;
        }
    }
}

TEST(TenMetreSheet, CellsBeyondTheSheetComeFromTheNeighbourWhenItIsGiven) {
    // At window (0, 0) enlarged row 1 lies 0.45" north of the sheet's edge, 2.95" from the
    // nearest cell centre of its own grid, which is 5" apart: mostly outside.
    auto alone = fixture::tilesOf({evenGrid("533945", 0)});
    auto withNeighbour = fixture::tilesOf({evenGrid("533945", 0), evenGrid("533955", 1)});
    auto window = enlargement::windowCornerAt(0, 0);
    auto without = fixture::writtenAndRead(convert::tenMetreSheet(alone, kSheet, window, ""));
    auto with = fixture::writtenAndRead(convert::tenMetreSheet(withNeighbour, kSheet, window, ""));
    EXPECT_EQ(fieldOf(without, 50, 1), "-9999");
    EXPECT_EQ(fieldOf(with, 50, 1), "03200");  // 300 + 2 × 10 - 0.2 = 319.8
    // Enlarged row 15 lies on 50 m row 3, south of the grid's first row of centres: the sheet's
    // own grid suffices.
    EXPECT_EQ(fieldOf(without, 50, 15), "03170");
    EXPECT_EQ(fieldOf(with, 50, 15), "03170");
    EXPECT_EQ(withNeighbour.sheets(), (std::vector<convert::Mesh>{kSheet, kNorthOfIt}));
}
