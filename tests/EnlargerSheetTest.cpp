/*
 * Checks both directions of the enlarger's sheet handling: text records decoded into whole-metre
 * grids, and a grid written back into records and a CP932 file. The decoding tests write a built
 * sheet to disk and read it back through decode, while the encoding tests fill a grid by hand and
 * look at the resulting text. The closing test joins the two and sends one file through both the
 * enlarger's reader and the viewers'. Record 0 is the header, so a grid row's number is also its
 * record's index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "enlargement/EnlargedSheet.h"
#include "enlargement/SourceSheet.h"
#include "sheet/Cp932.h"
#include "sheet/ViewerSheet.h"
#include "support/SheetFixture.h"

namespace {

std::unique_ptr<enlargement::SourceSheet> decode(const fixture::SheetBuilder& builder) {
    auto path = builder.writeTo(fixture::freshFolder("in") / "sheet.mem");
    return enlargement::decodeSourceSheet(sheet::readSheetRecords(path), path.string());
}

// Positions count from 1 and nine prefix characters come first, so column 1 starts at character 10
// and column 200 at 10 + 5 × 199 = 1005. This holds only for rows whose prefix is the full nine
// characters.
std::string fieldAt(const sheet::SheetRecords& records, int row, int column) {
    return sheet::toUtf8(sheet::charactersAt(records[row], 10 + 5 * (column - 1), 5));
}

}  // namespace

TEST(SourceSheet, FiveCharacterFieldsRoundTheirTenthsHalfToEven) {
    struct Case {
        const char* field;
        int metres;
    };
    // Ties go to the even metre: 12.5 gives 12, 13.5 gives 14, and 1.5 and 2.5 both give 2. The
    // field -9999 is -999.9 m and so becomes -1000. A field cut short is read as the digits it
    // has, so 01 is 0.1 m, and an empty one is 0.
    const Case cases[] = {
        {"00123", 12}, {"00125", 12},    {"00135", 14}, {"00015", 2},
        {"00025", 2},  {"00129", 13},    {"00000", 0},  {"-9999", -1000},
        {"-0010", -1}, {"99999", 10000}, {"01", 0},     {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enlargement::sourceCellMetres(sheet::fromUtf8(c.field)), c.metres) << c.field;
    }
}

TEST(SourceSheet, DecodesRowFirstWithExtremesAndZeroBeyondShortRecords) {
    fixture::SheetBuilder builder;
    builder.field = [](int column, int row) {
        if (row == 7 && column == 3)
            return std::string("-9999");
        if (row == 8)
            return column <= 2 ? std::string("01235") : std::string();  // the record ends early
        // Row and column weigh differently in the value, so swapped indexes show: row 3, column 1
        // is 3.1 m and row 1, column 3 is 1.3 m.
        return fixture::tenths(row * 10 + column);
    };
    auto decoded = decode(builder);
    EXPECT_EQ(decoded->placeName, "御殿場");
    EXPECT_EQ(decoded->grid.at(3, 1), 3);  // row 3, column 1: 31 tenths
    EXPECT_EQ(decoded->grid.at(1, 3), 1);  // row 1, column 3: 13 tenths
    EXPECT_EQ(decoded->grid.at(7, 3), -1000);
    EXPECT_EQ(decoded->grid.at(8, 2), 124);
    EXPECT_EQ(decoded->grid.at(8, 3), 0);
    EXPECT_EQ(decoded->grid.at(0, 5), 0);
    EXPECT_EQ(decoded->maxHeightText, "220");  // row 200, column 200: 2200 tenths
    // The -1000 at row 7, column 3 is left out of the minimum.
    EXPECT_EQ(decoded->minHeightText, "0");
}

TEST(SourceSheet, AValueBeyondSixteenBitsNamesFileLineAndField) {
    fixture::SheetBuilder builder;
    builder.field = [](int column, int row) {
        // 900000 tenths are 90000 m, past the 32767 a signed sixteen-bit number can hold; the
        // exponent form fits that into five characters.
        return column == 4 && row == 6 ? std::string("9e+05") : std::string("00100");
    };
    try {
        decode(builder);
        FAIL() << "decoded";
    } catch (const sheet::SheetError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("sheet.mem"), std::string::npos) << message;
        EXPECT_NE(message.find("7行目の4番目の値「9e+05」"), std::string::npos) << message;
    }
}

TEST(EnlargedSheet, FieldsAreTenTimesTheMetresInFiveDigitsOrMissing) {
    sheet::SheetRecords source;
    source[0] = U"header record as read";
    for (int row = 1; row <= 200; ++row) {
        source[row] = sheet::fromUtf8(std::to_string(523877000 + row) + "tail that is dropped");
    }
    source[3] = U"5238";  // shorter than a prefix
    enlargement::EnlargerGrid grid;
    grid.set(1, 1, 0);
    grid.set(1, 2, 37);
    grid.set(1, 3, 123);
    grid.set(1, 4, -1);
    grid.set(1, 5, -2);
    // 9999 m is the largest value that fits: ten times it is 99990, while 10000 m would need six
    // digits.
    grid.set(1, 200, 9999);

    sheet::SheetRecords out = enlargement::buildEnlargedRecords(source, grid);
    EXPECT_EQ(out[0], source[0]);
    EXPECT_EQ(fieldAt(out, 1, 1), "00000");
    EXPECT_EQ(fieldAt(out, 1, 2), "00370");
    EXPECT_EQ(fieldAt(out, 1, 3), "01230");
    EXPECT_EQ(fieldAt(out, 1, 4), "-9999");
    EXPECT_EQ(fieldAt(out, 1, 5), "-9999");
    EXPECT_EQ(fieldAt(out, 1, 200), "99990");
    EXPECT_EQ(sheet::toUtf8(out[1].substr(0, 9)), "523877001");
    EXPECT_EQ(out[1].size(), 14u + 5 * 199);
    // The five zeros are the first field, from a grid cell that was never set.
    EXPECT_EQ(sheet::toUtf8(out[3].substr(0, 9)), "523800000");  // fields start after "5238"
    EXPECT_EQ(out[3].size(), 4u + 5 * 200);
    EXPECT_TRUE(out[201].empty());
}

TEST(EnlargedSheet, ACellOfTenThousandMetresIsRefusedByName) {
    sheet::SheetRecords source;
    enlargement::EnlargerGrid grid;
    grid.set(17, 42, 10000);
    try {
        enlargement::buildEnlargedRecords(source, grid);
        FAIL() << "built";
    } catch (const enlargement::OversizedCell& refusal) {
        std::string message = refusal.what();
        EXPECT_NE(message.find("17行42列：10000m"), std::string::npos) << message;
    }
}

// The window rewrites the sheet it holds in place: the same records as a fresh build, whatever
// the lengths the rows had, and nothing changed when a cell is refused.
TEST(EnlargedSheet, RecordsRewrittenInPlaceAreTheRecordsBuilt) {
    sheet::SheetRecords source;
    source[0] = U"header record as read";
    for (int row = 1; row <= 200; ++row) {
        // Tails run from 2 to 1295 characters, so rows start out both shorter and longer than the
        // 1009 characters of a full enlarged row.
        source[row] = sheet::fromUtf8(std::to_string(523877000 + row) +
                                      std::string(static_cast<std::size_t>(row * 7 % 1300), '5'));
    }
    source[3] = U"5238";
    source[4].clear();
    source[201] = U"after the rows";
    source.shortRecords = {3, 4};
    enlargement::EnlargerGrid grid;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            // The remainder runs from 0 to 10001, so cells stay between -2 and 9999 and none is
            // refused.
            grid.set(row, column, (row * 211 + column * 37) % 10002 - 2);
        }
    }
    const sheet::SheetRecords built = enlargement::buildEnlargedRecords(source, grid);
    sheet::SheetRecords inPlace = source;
    enlargement::enlargeRecords(inPlace, grid);
    EXPECT_EQ(inPlace.records, built.records);
    EXPECT_TRUE(inPlace.shortRecords.empty());

    // The bad cell sits in the last row, so code that rewrote rows while still checking would
    // already have changed 199 of them.
    grid.set(200, 3, 10000);
    sheet::SheetRecords refused = source;
    EXPECT_THROW(enlargement::enlargeRecords(refused, grid), enlargement::OversizedCell);
    EXPECT_EQ(refused.records, source.records);
    EXPECT_EQ(refused.shortRecords, source.shortRecords);
}

TEST(EnlargedSheet, EncodesEveryRecordInCp932WithCrLf) {
    sheet::SheetRecords records;
    records[0] = U"御殿場";
    records[200] = U"last";
    std::string file = enlargement::encodeSheetFile(records);
    EXPECT_EQ(file.substr(0, 8), *sheet::encodeCp932(U"御殿場") + "\r\n");
    EXPECT_EQ(file.substr(file.size() - 6), "last\r\n");
    // Records 0 to 200 end a line each, even the empty ones in between.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 201);
}

// Every elevation nobex can write, from -1000 m to 9999 m, comes back from the file: whole metres
// for both readers, and a cell without data as each reader marks one.
TEST(EnlargedSheet, EveryWritableElevationReadsBackInBothReaders) {
    fixture::SheetBuilder builder;
    std::istringstream sourceFile(builder.bytes());
    const sheet::SheetRecords source = sheet::readSheetRecords(sourceFile, "source.mem");
    enlargement::EnlargerGrid grid;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            // The 40000 cells step through 11000 values, so each elevation from -1000 to 9999
            // occurs at least three times.
            grid.set(row, column, -1000 + ((row - 1) * 200 + column - 1) % 11000);
        }
    }
    const std::string file =
        enlargement::encodeSheetFile(enlargement::buildEnlargedRecords(source, grid));

    std::istringstream forNobex(file);
    auto nobex =
        enlargement::decodeSourceSheet(sheet::readSheetRecords(forNobex, "e.mem"), "e.mem");
    std::istringstream forViewers(file);
    auto viewers = sheet::decodeViewerSheet(sheet::readSheetRecords(forViewers, "e.mem"), "e.mem");
    EXPECT_EQ(nobex->records[0], source[0]);
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            const int metres = grid.at(row, column);
            // A negative elevation is written as -9999, which the enlarger's decoder rounds to
            // -1000 and the viewers' decoder marks as -1. The enlarger's grid takes the row first,
            // the viewers' takes the column first.
            ASSERT_EQ(nobex->grid.at(row, column), metres < 0 ? -1000 : metres) << metres;
            ASSERT_EQ(viewers->elevation.at(column, row), metres < 0 ? -1 : metres) << metres;
        }
    }
}
