#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "convert/ConvertError.h"
#include "convert/SheetFile.h"
#include "sheet/ViewerSheet.h"
#include "support/ConvertFixture.h"
#include "support/SheetFixture.h"

namespace {

using fixture::DemBuilder;
using fixture::fieldOf;

const convert::Mesh kSheet = *convert::parseMesh("533945");

// One 4 × 3 grid over the whole sheet: cells of 112.5" × 100", so that the weights of a sheet cell
// can be worked out by hand. Sheet cell (column i, row j) lies at grid position
// u = (i - 0.5) / 50 - 0.5 east and v = (j - 0.5) * 0.015 - 0.5 south of cell (0, 0)'s centre.
DemBuilder coarseGrid() {
    DemBuilder dem;
    dem.tuples = fixture::surfaceTuples({10, 20, 30, 40,   //
                                         50, 160, 70, 80,  //
                                         90, 100, 110, 120});
    return dem;
}

// Third-level tiles of 15 × 20 cells (3" × 1.5") whose elevations rise evenly east and north:
// 100 m at the sheet's south-west corner, 0.4 m per second of arc east and 0.2 m north. Sheet
// cell (i, j) then lies at 159.7 + 0.9 i - 0.3 j m wherever its four neighbours have data.
DemBuilder evenPart(int rowDigit, int columnDigit) {
    DemBuilder dem;
    dem.mesh = "533945" + std::to_string(rowDigit) + std::to_string(columnDigit);
    dem.columns = 15;
    dem.rows = 20;
    dem.tuples = fixture::surfaceTuples(15, 20, [&](int column, int row) {
        double east = 45.0 * columnDigit + 3.0 * column + 1.5;
        double north = 30.0 * rowDigit + 30.0 - 1.5 * row - 0.75;
        return 100 + 0.4 * east + 0.2 * north;
    });
    return dem;
}

std::string evenField(int column, int row) {
    return fixture::tenths(1597 + 9 * column - 3 * row);
}

}  // namespace

TEST(SheetConversion, EachCellIsBilinearAtItsCentre) {
    auto made = convert::fiftyMetreSheet(fixture::tilesOf({coarseGrid()}), kSheet, "");
    auto records = fixture::writtenAndRead(made);
    // (100, 100): u = 1.49, v = 0.9925; weights 0.51 × 0.0075, 0.49 × 0.0075 on 20 and 30,
    // 0.51 × 0.9925, 0.49 × 0.9925 on 160 and 70: 115.2175 m.
    EXPECT_EQ(fieldOf(records, 100, 100), "01152");
    // (150, 50): u = 2.49, v = 0.2425 among 30, 40, 70 and 80, which rise evenly: 44.6 m.
    EXPECT_EQ(fieldOf(records, 150, 50), "00446");
    // (1, 1) lies west and north of every cell centre: only cell (0, 0), with a weight of
    // 0.51 × 0.5075, has data.
    EXPECT_EQ(fieldOf(records, 1, 1), "-9999");
    EXPECT_EQ(made.sources.datum, "JGD2011");
    EXPECT_EQ(made.sources.files, std::vector<std::string>{"file1.xml"});
    EXPECT_TRUE(made.sources.missingParts.empty());
}

TEST(SheetConversion, ACellMostlyWithoutDataHasNoneAndTheRestAreWeightedAnew) {
    struct Case {
        int missingColumn, missingRow;
        std::string field;
    };
    const Case cases[] = {
        {1, 1, "-9999"},  // 0.506 of the weight at (100, 100) lacks data
        {2, 1, "01580"},  // 0.486 lacks it: (0.0765 + 0.11025 + 80.988) / 0.513675 m
        {0, 2, "01152"},  // not a neighbour
    };
    for (const Case& c : cases) {
        DemBuilder dem = coarseGrid();
        dem.tuples[static_cast<std::size_t>(c.missingRow * 4 + c.missingColumn)] = "地表面,-9999.";
        auto made = convert::fiftyMetreSheet(fixture::tilesOf({dem}), kSheet, "");
        EXPECT_EQ(fieldOf(fixture::writtenAndRead(made), 100, 100), c.field)
            << c.missingColumn << "," << c.missingRow;
    }
}

TEST(SheetConversion, Dem5TilesAreMosaickedAndMissingPartsReported) {
    std::vector<DemBuilder> parts;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            if ((row == 0 && column == 0) || (row == 5 && column == 5)) {
                continue;
            }
            parts.push_back(evenPart(row, column));
        }
    }
    auto tiles = fixture::tilesOf(parts);
    ASSERT_EQ(tiles.sheets(), std::vector<convert::Mesh>{kSheet});
    auto made = convert::fiftyMetreSheet(tiles, kSheet, "");
    EXPECT_EQ(made.sources.missingParts, (std::vector<std::string>{"53394500", "53394555"}));
    EXPECT_EQ(made.sources.files.size(), 98u);
    EXPECT_EQ(made.cellsWithoutData, 2 * 20 * 20);
    auto records = fixture::writtenAndRead(made);
    // 53394555 covers columns 101 to 120 and rows 81 to 100, 53394500 the south-west corner.
    EXPECT_EQ(fieldOf(records, 101, 81), "-9999");
    EXPECT_EQ(fieldOf(records, 120, 100), "-9999");
    EXPECT_EQ(fieldOf(records, 10, 190), "-9999");
    // Across the seams between tiles the grid runs on: column 21 lies between the last cell of
    // one tile and the first of the next.
    for (auto [column, row] : {std::pair{2, 1}, {21, 100}, {41, 7}, {120, 101}, {199, 200}}) {
        EXPECT_EQ(fieldOf(records, column, row), evenField(column, row)) << column << "," << row;
    }
}

TEST(SheetConversion, EachPointComesFromTheFinestGridWithData) {
    DemBuilder tenMetre;
    tenMetre.tuples = fixture::surfaceTuples(std::vector<double>(12, 50.0));
    auto tiles = fixture::tilesOf({tenMetre, evenPart(5, 5)});
    auto made = convert::fiftyMetreSheet(tiles, kSheet, "");
    EXPECT_TRUE(made.sources.missingParts.empty());
    auto records = fixture::writtenAndRead(made);
    EXPECT_EQ(fieldOf(records, 110, 90), evenField(110, 90));
    EXPECT_EQ(fieldOf(records, 60, 150), "00500");
}

TEST(SheetConversion, OverlappingFilesOfOneMeshFillEachOthersGaps) {
    DemBuilder partial = coarseGrid();
    partial.startPoint = "0 1";
    partial.tuples = fixture::surfaceTuples({1, 2, 3, 4, 5, 6, 7, 8});
    DemBuilder full = coarseGrid();
    auto tiles = fixture::tilesOf({partial, full});
    // At a cell centre the cell's own value is all there is.
    auto centre = [](int column, int row) {
        return convert::GeoPoint{kSheet.northSeconds() - (row + 0.5) * 100,
                                 kSheet.westSeconds() + (column + 0.5) * 112.5};
    };
    EXPECT_EQ(tiles.elevationAt("JGD2011", centre(0, 0)), 10);  // only the second has data
    EXPECT_EQ(tiles.elevationAt("JGD2011", centre(1, 1)), 2);   // the first wins
    EXPECT_EQ(tiles.elevationAt("JGD2024", centre(1, 1)), std::nullopt);
    EXPECT_EQ(tiles.sourcesOf(kSheet).files, (std::vector<std::string>{"file1.xml", "file2.xml"}));
}

TEST(SheetConversion, FilesOnDifferentDatumsAreNotMixedInOneSheet) {
    DemBuilder older = evenPart(0, 0);
    older.srsName = "fguuid:jgd2000.bl";
    auto tiles = fixture::tilesOf({older, evenPart(0, 1)});
    try {
        convert::fiftyMetreSheet(tiles, kSheet, "");
        FAIL() << "mixed datums accepted";
    } catch (const convert::ConvertError& error) {
        EXPECT_STREQ(error.what(),
                     "533945\nFiles on different datums are mixed: file1.xml (JGD2000), "
                     "file2.xml (JGD2011)");
    }
}

TEST(SheetConversion, TheViewersReadTheWrittenSheet) {
    auto made = convert::fiftyMetreSheet(fixture::tilesOf({coarseGrid()}), kSheet, "御殿場");
    auto path = convert::writeSheetFile(fixture::freshFolder("out") / "sheets", kSheet, made.bytes);
    EXPECT_EQ(path.filename(), "533945.mem");
    EXPECT_EQ(path.parent_path().filename(), "5339");
    EXPECT_EQ(std::filesystem::file_size(path), 201u * 1011u);
    auto sheet = sheet::decodeViewerSheet(sheet::readSheetRecords(path), path.string());
    EXPECT_EQ(sheet->header.placeName, "御殿場");
    // The corners are the mesh's own (35°40'-35°45' N, 139°37'30"-139°45' E), not the rounded
    // decimals of the file.
    EXPECT_EQ(sheet->header.southLatitude, (35 * 60 + 40) * 60);
    EXPECT_EQ(sheet->header.northLatitude, (35 * 60 + 45) * 60);
    EXPECT_EQ(sheet->header.westLongitude, (139 * 60 + 37) * 60 + 30);
    EXPECT_EQ(sheet->header.eastLongitude, (139 * 60 + 45) * 60);
    EXPECT_EQ(sheet->elevation.at(100, 100), 115);
    EXPECT_EQ(sheet->elevation.at(150, 50), 44);
    EXPECT_EQ(sheet->elevation.at(1, 1), sheet::kNoData);
}
