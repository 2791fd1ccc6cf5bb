#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <istream>
#include <streambuf>
#include <tuple>
#include <vector>

#include "sheet/Cp932.h"
#include "sheet/SheetHeader.h"
#include "sheet/SheetRecords.h"
#include "sheet/ViewerSheet.h"
#include "support/SheetFixture.h"

namespace {

std::unique_ptr<sheet::ViewerSheet> decode(const fixture::SheetBuilder& builder,
                                           const std::string& name = "sheet.mem") {
    auto path = builder.writeTo(fixture::freshFolder("in") / name);
    return sheet::decodeViewerSheet(sheet::readSheetRecords(path), path.string());
}

sheet::SheetRecords recordsOf(const fixture::SheetBuilder& builder) {
    return sheet::readSheetRecords(builder.writeTo(fixture::freshFolder("in") / "sheet.mem"));
}

// Covers both stages, as a fault may show while reading or only while decoding. A file that is
// accepted gives an empty string, in which the callers' searches find nothing, so their tests
// fail.
std::string failureOf(const std::string& bytes) {
    auto path = fixture::freshFolder("in") / "broken.mem";
    fixture::writeBytes(path, bytes);
    try {
        sheet::decodeViewerSheet(sheet::readSheetRecords(path), path.string());
    } catch (const sheet::SheetError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(SheetReading, DecodesHeaderCornersSpacingAndName) {
    fixture::SheetBuilder builder;
    builder.code = "533945";
    builder.placeName = "東京西南部";
    auto sheet = decode(builder);
    const sheet::SheetHeader& h = sheet->header;
    EXPECT_EQ(h.placeName, "東京西南部");
    EXPECT_EQ(h.southLatitude, (35 * 60 + 40) * 60);
    EXPECT_EQ(h.northLatitude, (35 * 60 + 45) * 60);
    EXPECT_EQ(h.westLongitude, (139 * 60 + 37) * 60 + 30);
    EXPECT_EQ(h.eastLongitude, (139 * 60 + 45) * 60);
    // The spacing is in seconds of arc, a 200th of the sheet's side: 7'30" is 450", so 2.25" east,
    // and 5' is 300", so 1.5" north.
    EXPECT_FLOAT_EQ(h.cellSpacingLon, 2.25f);
    EXPECT_FLOAT_EQ(h.cellSpacingLat, 1.5f);
}

TEST(SheetReading, CellsComeFromTheFirstFourCharactersOfTheirField) {
    fixture::SheetBuilder builder;
    // Fields hold tenths of a metre, so dropping the fifth character leaves whole metres, cut and
    // not rounded: "00129" is read as "0012", 12 m. The mark "-9999" is cut to "-999" and comes
    // out as -1, the same value that "-0010" gives.
    builder.field = [](int column, int row) {
        if (column == 1 && row == 1)
            return std::string("00129");
        if (column == 200 && row == 1)
            return std::string("-9999");
        if (column == 7 && row == 200)
            return std::string("12345");
        if (column == 8 && row == 3)
            return std::string("-0010");
        return fixture::tenths(column * 10 + row);
    };
    auto sheet = decode(builder);
    EXPECT_EQ(sheet->elevation.at(1, 1), 12);
    EXPECT_EQ(sheet->elevation.at(200, 1), -1);
    EXPECT_EQ(sheet->elevation.at(7, 200), 1234);
    EXPECT_EQ(sheet->elevation.at(8, 3), -1);
    EXPECT_EQ(sheet->elevation.at(5, 9), (5 * 10 + 9) / 10);
    EXPECT_EQ(sheet::cellText(recordsOf(builder), 7, 200), U"1234");
    // Outside the sheet the grid reads 0.
    EXPECT_EQ(sheet->elevation.at(0, 5), 0);
    EXPECT_EQ(sheet->elevation.at(201, 201), 0);
}

TEST(SheetReading, ShortRowsReadZeroBeyondTheirEnd) {
    fixture::SheetBuilder builder;
    // The empty fields end each record after the two characters of column 4, so that column 4 is
    // cut off within its field and column 5 has no text at all.
    builder.field = [](int column, int) {
        return column <= 3 ? std::string("-9999") : column == 4 ? std::string("01") : std::string();
    };
    auto sheet = decode(builder);
    EXPECT_EQ(sheet->elevation.at(3, 10), -1);
    EXPECT_EQ(sheet->elevation.at(4, 10), 1);  // "01" is all there is of it
    EXPECT_EQ(sheet->elevation.at(5, 10), 0);
    EXPECT_TRUE(sheet::cellText(recordsOf(builder), 5, 10).empty());
}

TEST(SheetReading, ExtremesFollowTheLoadersRule) {
    struct Case {
        const char* name;
        std::function<std::string(int, int)> field;
        const char* highest;
        const char* lowest;
    };
    // The lowest value starts from 4000 and only falls from there, so a sheet wholly at 4500 m
    // still reports 4000. Cells without data count as 0, not as -1. In the mixed case cell (1, 1)
    // has 1110 tenths, so 111 m, and cell (200, 200) has 23000, so 2300 m.
    const Case cases[] = {
        {"mixed", [](int c, int r) { return fixture::tenths(1000 + c * 10 + r * 100); }, "2300",
         "111"},
        {"all at or below zero", [](int c, int) { return c % 2 ? "-9999" : "00000"; }, "0", "0"},
        {"all above 4000", [](int, int) { return "45000"; }, "4500", "4000"},
        {"one no-data cell",
         [](int c, int r) { return c == 9 && r == 9 ? std::string("-9999") : "05000"; }, "500",
         "0"},
    };
    for (const Case& c : cases) {
        fixture::SheetBuilder builder;
        builder.field = c.field;
        auto sheet = decode(builder);
        EXPECT_EQ(sheet->maxHeightText, c.highest) << c.name;
        EXPECT_EQ(sheet->minHeightText, c.lowest) << c.name;
    }
}

TEST(SheetReading, HeaderEdgeCases) {
    fixture::SheetBuilder empty;
    empty.placeName = "";
    EXPECT_EQ(decode(empty)->header.placeName, "");

    fixture::SheetBuilder shortHeader;
    // The name starts at byte 58, and the record may end right after it, without the blanks that
    // usually pad it.
    shortHeader.headerOverride = std::string(58, '0') + "富士";
    EXPECT_EQ(decode(shortHeader)->header.placeName, "富士");

    // The second byte of ソ is the backslash's, and blanks follow it.
    fixture::SheetBuilder asciiSecondByte;
    asciiSecondByte.placeName = "表ソ";
    EXPECT_EQ(decode(asciiSecondByte)->header.placeName, "表ソ");

    fixture::SheetBuilder fullWidthBlank;
    fullWidthBlank.placeName = "富士　";  // a full-width blank is part of the name
    EXPECT_EQ(decode(fullWidthBlank)->header.placeName, "富士　");

    fixture::SheetBuilder eastOfWest;  // east edge given west of the west edge
    // After 29 characters come the south, west, north and east edges, 7 digits each. East is
    // 138°52'30" and west 139°00'00", so the width is -450" and the spacing keeps its sign: -450 /
    // 200 = -2.25.
    eastOfWest.headerOverride =
        std::string(29, '0') + "0351500" + "1390000" + "0352000" + "1385230" + " " + "逆向き";
    auto reversed = decode(eastOfWest);
    EXPECT_FLOAT_EQ(reversed->header.cellSpacingLon, -2.25f);
}

TEST(SheetReading, ExtraLinesAndBareLineFeedsAreAccepted) {
    fixture::SheetBuilder builder;
    builder.field = [](int, int) { return "01000"; };
    // The sheet is complete after 201 records, so what follows them is not held to the record
    // layout.
    std::string bytes = builder.bytes() + "trailing garbage\r\nmore\r\n";
    auto path = fixture::freshFolder("in") / "long.mem";
    fixture::writeBytes(path, bytes);
    EXPECT_EQ(sheet::decodeViewerSheet(sheet::readSheetRecords(path), "")->elevation.at(9, 9), 100);

    builder.lineEnd = "\n";
    EXPECT_EQ(decode(builder)->elevation.at(200, 200), 100);
}

TEST(SheetReading, BrokenFilesFailWithAMessageNamingFileAndFault) {
    fixture::SheetBuilder twoHundred;
    // With the header that makes 200 lines, one fewer than a sheet needs, and the message gives
    // the number of lines found.
    twoHundred.rowRecords = 199;
    fixture::SheetBuilder good;
    std::string invalid = good.bytes();
    // Offset 1011 × 5 is the start of the sixth line, the header being the first, and 20 bytes on
    // lies among the cells. Both bytes are replaced in place, so the record keeps its length and
    // only the encoding is at fault.
    invalid[1011 * 5 + 20] = '\x85';  // 0x85 0x30 is not CP932
    invalid[1011 * 5 + 21] = '\x30';
    std::string unfinished = good.bytes();
    unfinished[unfinished.find("\r\n") - 1] = '\x95';  // a first byte with no second
    // The last case passes the length 4 explicitly, since its first byte is a NUL and the string
    // would otherwise end before it began.
    const std::pair<std::string, std::string> cases[] = {
        {twoHundred.bytes(), "200行しかありません"},
        {"", "0行しかありません"},
        {std::string(100 * 1024, '7'), "1行目が長すぎます"},
        {invalid, "6行目にShift-JIS"},
        {unfinished, "1行目にShift-JIS"},
        {std::string("\x00\x01\x02\x03", 4) + good.bytes(), "1行目に文字でないバイト"},
    };
    for (const auto& [bytes, expected] : cases) {
        std::string message = failureOf(bytes);
        EXPECT_NE(message.find("broken.mem"), std::string::npos) << message;
        EXPECT_NE(message.find(expected), std::string::npos) << message;
    }
}

// Of two, the message names the first column by column: the one further west, though lower;
// of two in one column, the higher.
TEST(SheetReading, OversizedValuesFailWithTheirPosition) {
    struct Case {
        std::pair<int, int> oversized[2];  // (column, row)
        const char* named;
    };
    const Case cases[] = {
        {{{3, 7}, {5, 2}}, "8行目の3番目の値「9e99」"},
        {{{4, 9}, {4, 3}}, "4行目の4番目の値「9e99」"},
    };
    for (const Case& c : cases) {
        fixture::SheetBuilder builder;
        builder.field = [&c](int column, int row) {
            for (auto [oversizedColumn, oversizedRow] : c.oversized) {
                if (column == oversizedColumn && row == oversizedRow) {
                    return std::string("9e999");
                }
            }
            return std::string("00000");
        };
        auto path = builder.writeTo(fixture::freshFolder("in") / "big.mem");
        // Decoded after reading, or row by row as the rows are read: the same message.
        const std::function<void()> readers[] = {
            [&] { sheet::decodeViewerSheet(sheet::readSheetRecords(path), path.string()); },
            [&] { sheet::readViewerSheet(path); },
        };
        // Reading row by row meets row 2 before row 7, yet must name row 7 in the first case, so
        // that path cannot report the first oversized value it comes across.
        for (const auto& read : readers) {
            try {
                read();
                // Unlike FAIL, this does not leave the test, so the other reader and the remaining
                // cases still run.
                ADD_FAILURE() << "an oversized value was accepted: " << c.named;
            } catch (const sheet::SheetError& error) {
                EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                    << error.what();
            }
        }
    }
}

TEST(SheetReading, MissingFileAndFolderAreReported) {
    auto folder = fixture::freshFolder("in");
    EXPECT_THROW(sheet::readHeaderRecord(folder / "none.mem"), sheet::SheetError);
    try {
        sheet::readHeaderRecord(folder);
        FAIL();
    } catch (const sheet::SheetError& error) {
        // A folder can exist and even be opened on some systems, so it gets a message of its own
        // that says it is a folder.
        EXPECT_NE(std::string(error.what()).find("フォルダー"), std::string::npos);
    }
}

namespace {

// One line that never ends, counting the bytes taken from it.
class EndlessLine : public std::streambuf {
  public:
    std::size_t served = 0;

  protected:
    // Hands out the same chunk each time and never reports the end, so a reader that waits for a
    // line end would not return. The count rises by whole chunks, however little of one is used.
    int_type underflow() override {
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        served += chunk_.size();
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    std::string chunk_ = std::string(4096, '7');
};

}  // namespace

TEST(SheetReading, ALineWithoutEndIsRefusedAfterABoundedPrefix) {
    EndlessLine line;
    std::istream in(&line);
    try {
        sheet::readSheetRecords(in, "endless.mem");
        FAIL() << "an endless line was read";
    } catch (const sheet::SheetError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "endless.mem\n1行目が長すぎます（数値地図の行は1009文字です）");
    }
    // The bound is 1 MiB, or 256 chunks: generous enough for buffering, but reached at once by a
    // reader that does not limit the line.
    EXPECT_LT(line.served, 1u << 20);
}

// Read as the rows arrive, from their bytes, or decoded from the records read first: the same
// sheet, whatever the rows hold. A row with characters of two bytes is short by its characters,
// not by its bytes.
TEST(SheetReading, RowsReadAsTheyArriveGiveWhatTheRecordsGive) {
    struct Case {
        const char* name;
        std::function<std::string(int, int)> field;
        std::vector<int> shortRecords;
        std::vector<std::array<int, 3>> cells;  // column, row, metres
    };
    const Case cases[] = {
        {"digits",
         [](int column, int row) { return fixture::tenths(column * 7 + row); },
         {},
         {{200, 200, 160}, {1, 1, 0}}},
        {"blanks, signs, decimals and no data",
         [](int column, int row) {
             // Four characters are read here too: " -12" gives -1, as negative values do, and "
             // 7." gives 7.
             return std::string(column == 5   ? " -12 "
                                : row == 9    ? "-9999"
                                : column == 9 ? "  7.5"
                                              : "01234");
         },
         {},
         {{5, 1, -1}, {9, 1, 7}, {1, 9, -1}, {2, 2, 123}}},
        {"characters of two bytes",
         [](int column, int row) {
             // Row 4 has 1008 characters but 1013 bytes, so a check by bytes would miss that it is
             // short. Full-width digits do not count as digits: "0１23" reads as 0. Column 199 must
             // still give 42, which shows that columns are counted in characters.
             return std::string(row == 4 && column == 200 ? "１２３４"
                                : row == 4 && column == 3 ? "0１234"
                                                          : "00420");
         },
         {4},
         {{3, 4, 0}, {1, 4, 42}, {199, 4, 42}, {200, 4, 0}, {200, 5, 42}}},
    };
    for (const Case& c : cases) {
        fixture::SheetBuilder builder;
        builder.field = c.field;
        auto path = builder.writeTo(fixture::freshFolder("in") / "sheet.mem");
        auto arriving = sheet::readViewerSheet(path);
        auto decoded = sheet::decodeViewerSheet(sheet::readSheetRecords(path), path.string());
        EXPECT_EQ(arriving->elevation, decoded->elevation) << c.name;
        EXPECT_EQ(arriving->shortRecords, c.shortRecords) << c.name;
        EXPECT_EQ(decoded->shortRecords, c.shortRecords) << c.name;
        EXPECT_EQ(arriving->headerRecord, decoded->headerRecord) << c.name;
        EXPECT_EQ(arriving->header.placeName, "御殿場") << c.name;
        for (auto [column, row, metres] : c.cells) {
            EXPECT_EQ(arriving->elevation.at(column, row), metres)
                << c.name << " " << column << "," << row;
        }
        EXPECT_EQ(std::tie(arriving->maxHeightText, arriving->minHeightText),
                  std::tie(decoded->maxHeightText, decoded->minHeightText))
            << c.name;
    }
}

// The cells a short record lacks read as 0 m, as ever; the records say which rows they are.
TEST(SheetReading, ShortRecordsAreListedAndTheirCellsReadAsBefore) {
    fixture::SheetBuilder builder;
    builder.field = [](int column, int row) {
        return (row == 7 && column > 150) ? std::string() : fixture::tenths(1000 + row);
    };
    std::string bytes = builder.bytes();
    auto path = fixture::freshFolder("in") / "short.mem";
    // Cuts off the line end and 100 fields of 5 bytes, so the last record also lacks its line end
    // and must still count as a row.
    fixture::writeBytes(path, bytes.substr(0, bytes.size() - 2 - 500));  // row 200 ends at 100
    auto sheet = sheet::decodeViewerSheet(sheet::readSheetRecords(path), path.string());
    EXPECT_EQ(sheet->shortRecords, (std::vector<int>{7, 200}));
    EXPECT_EQ(sheet::readSheetRecords(path).shortRecords, sheet->shortRecords);
    EXPECT_EQ(sheet::readViewerSheet(path)->shortRecords, sheet->shortRecords);
    EXPECT_EQ(sheet->elevation.at(150, 7), 100);
    EXPECT_EQ(sheet->elevation.at(151, 7), 0);
    EXPECT_EQ(sheet->elevation.at(100, 200), 120);
    EXPECT_EQ(sheet->elevation.at(101, 200), 0);
    EXPECT_TRUE(decode(fixture::SheetBuilder())->shortRecords.empty());
}
