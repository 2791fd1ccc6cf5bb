/*
 * Checks the bytes that convert::sheetFileBytes makes of 200 × 200 cells, and the place names that
 * checkPlaceName accepts. The layout test cuts records out of the whole file by offset: 201 of
 * 1011 bytes, the header first. The later tests use two helpers, one that varies a single cell and
 * one that turns a refusal into its text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "convert/ConvertError.h"
#include "convert/SheetFile.h"
#include "sheet/Cp932.h"

namespace {

const convert::Mesh kSheet = *convert::parseMesh("533945");

// The other cells hold 1 m, which fits under either rounding, so that only the cell under test can
// be refused.
std::string fileWithFirstCell(std::optional<double> metres, convert::FieldRounding rounding) {
    convert::SheetCells cells(200 * 200, 1.0);
    cells[0] = metres;
    return convert::sheetFileBytes(kSheet, "", 0, cells, rounding);
}

// An empty result means that nothing was thrown; exceptions other than ConvertError escape and
// fail the test.
std::string failureOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const convert::ConvertError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(SheetFile, RecordsAreLaidOutAsTheAgencysOwn) {
    convert::SheetCells cells(200 * 200, 12.3);
    std::string bytes =
        convert::sheetFileBytes(kSheet, "東京西南部", 2016, cells, convert::FieldRounding::Tenths);
    ASSERT_EQ(bytes.size(), 201u * 1011u);
    std::string header = bytes.substr(0, 1011);
    EXPECT_EQ(header.substr(0, 58),
              "533945"
              "00000"
              "2016"
              "2016"
              "2016"
              "200"
              "200"
              "0354000"
              "1393730"
              "0354500"
              "1394500"
              " ");
    EXPECT_EQ(header.substr(58, 10), *sheet::encodeCp932(sheet::fromUtf8("東京西南部")));
    EXPECT_EQ(header.substr(68), std::string(1009 - 68, ' ') + "\r\n");
    for (int row : {1, 2, 200}) {
        // The header stands where a row 0 would, so row n starts at 1011 n. Its 9 leading
        // characters and 200 fields of 5 make 1009, which puts the last field at 1004.
        std::string record = bytes.substr(1011 * static_cast<std::size_t>(row), 1011);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "533945%03d", row);
        EXPECT_EQ(record.substr(0, 9), prefix);
        EXPECT_EQ(record.substr(9, 10), "0012300123");
        EXPECT_EQ(record.substr(1004), "00123\r\n");
    }
}

TEST(SheetFile, FieldsHoldTenthsOrWholeMetresAndKeepTheSign) {
    using convert::FieldRounding;
    struct Case {
        std::optional<double> metres;
        FieldRounding rounding;
        std::string field;
    };
    // Whole metres are rounded first and then written as tenths: 37.4 m gives 37, so "00370". A
    // value that rounds to zero, as -0.04 m does, loses its minus sign.
    const Case cases[] = {
        {std::nullopt, FieldRounding::Tenths, "-9999"},
        {0.0, FieldRounding::Tenths, "00000"},
        {12.34, FieldRounding::Tenths, "00123"},
        {3776.26, FieldRounding::Tenths, "37763"},
        {9999.94, FieldRounding::Tenths, "99999"},
        {-0.04, FieldRounding::Tenths, "00000"},
        {-3.2, FieldRounding::Tenths, "-0032"},
        {-999.84, FieldRounding::Tenths, "-9998"},
        {std::nullopt, FieldRounding::WholeMetres, "-9999"},
        {37.4, FieldRounding::WholeMetres, "00370"},
        {122.5, FieldRounding::WholeMetres, "01220"},  // halves to the even neighbour
        {123.5, FieldRounding::WholeMetres, "01240"},
        {-3.2, FieldRounding::WholeMetres, "-0030"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileWithFirstCell(c.metres, c.rounding).substr(1011 + 9, 5), c.field)
            << (c.metres ? *c.metres : NAN);
    }
}

TEST(SheetFile, AnElevationBeyondTheFieldIsRefusedNamingTheCell) {
    // The rounded value decides: 9999.96 m would need six digits (100000), and -999.86 m would
    // become -9999, the mark for no data.
    for (double metres : {9999.96, -999.86, 1e300}) {
        std::string message =
            failureOf([&] { fileWithFirstCell(metres, convert::FieldRounding::Tenths); });
        EXPECT_TRUE(
            message.starts_with("533945.mem\nThe cell in row 1, column 1 has the elevation "))
            << message;
    }
}

TEST(SheetFile, PlaceNamesMustFitTheHeader) {
    // The limit counts characters, not bytes: ten kanji take 20 bytes in CP932 and still pass. An
    // empty reason marks an accepted name.
    const std::pair<std::string, std::string> cases[] = {
        {"御殿場", ""},
        {"一二三四五六七八九十", ""},
        {"一二三四五六七八九十一", "Up to 10 characters"},
        {"Seoul 서울", "Has characters that Shift_JIS (CP932) cannot write"},
        {"山北,南", "Commas, double quotes and control characters are not allowed"},
        {"\"箱根\"", "Commas, double quotes and control characters are not allowed"},
    };
    for (const auto& [name, reason] : cases) {
        std::string message = failureOf([&place = name] { convert::checkPlaceName(place); });
        EXPECT_EQ(message, reason.empty() ? "" : "Place name \"" + name + "\"\n" + reason) << name;
    }
}
