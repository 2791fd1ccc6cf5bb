/*
 * Checks the rules by which text becomes numbers and numbers become cell values.
 * parseLeadingNumber reads as much of a text as spells a number, and roundHalfEven brings a value
 * to an integer width or throws NumberOverflow. viewerCellMetres does both for one cell, and the
 * last test holds it to the other two over a complete set of short fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "sheet/Cp932.h"
#include "sheet/NumberRules.h"
#include "sheet/ViewerSheet.h"

using sheet::parseLeadingNumber;
using sheet::roundHalfEven;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // The last row is still a true tie: near 1e15 a double has steps of 0.125, so the added 0.5 is
    // stored exactly and goes to the even side.
    const std::pair<double, long long> cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {201.5, 202},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49, 0},
        {0.51, 1},
        {382.5, 382},
        {-0.51, -1},
        {3.0, 3},
        {1e15 + 0.5, 1000000000000000},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(roundHalfEven<long long>(value), expected) << value;
    }
}

TEST(RoundHalfEven, FailsWhenTheResultDoesNotFitItsWidth) {
    // The range is tested after rounding. -32768.5 goes to the even -32768 and fits, while 32767.5
    // goes to the even 32768 and does not. Infinity and NaN fail the same way.
    EXPECT_EQ(roundHalfEven<std::int16_t>(32767.4), 32767);
    EXPECT_EQ(roundHalfEven<std::int16_t>(-32768.5), -32768);
    EXPECT_THROW(roundHalfEven<std::int16_t>(32767.5), sheet::NumberOverflow);
    EXPECT_THROW(roundHalfEven<std::int16_t>(-32769), sheet::NumberOverflow);
    EXPECT_THROW(roundHalfEven<std::int32_t>(3e9), sheet::NumberOverflow);
    EXPECT_THROW(roundHalfEven<std::int32_t>(HUGE_VAL), sheet::NumberOverflow);
    EXPECT_THROW(roundHalfEven<std::int32_t>(NAN), sheet::NumberOverflow);
}

TEST(ParseLeadingNumber, ReadsTheNumberATextSpells) {
    // Blanks are skipped even between digits, so " 1 2 " gives 12. Reading stops at the first
    // character that cannot continue the number: "3-4" gives 3, and "1e" gives 1 because no
    // exponent follows. Text without a leading number gives 0, not a failure.
    const std::pair<const char*, double> cases[] = {
        {"00123", 123}, {"-9999", -9999}, {"-999", -999}, {"", 0},   {"abc", 0},    {"12ab", 12},
        {" 1 2 ", 12},  {"2.5", 2.5},     {"+7", 7},      {"-", 0},  {"1e3", 1000}, {"1.5e1x", 15},
        {".5", 0.5},    {"5.", 5},        {"3-4", 3},     {"1e", 1}, {"0012", 12},  {"\t42", 42},
        {"1,5", 1},     {"1e-400", 0},    {"１２", 0},  // full-width digits are not digits
    };
    for (auto [text, expected] : cases) {
        EXPECT_DOUBLE_EQ(parseLeadingNumber(std::string_view(text)), expected) << text;
        EXPECT_DOUBLE_EQ(parseLeadingNumber(sheet::fromUtf8(text)), expected) << text;
    }
}

TEST(ParseLeadingNumber, IgnoresTheLocaleDecimalMark) {
    // German writes the decimal mark as a comma, so a reader that followed the locale would stop
    // at the dot and give 2.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // where installed; harmless where not
    EXPECT_DOUBLE_EQ(parseLeadingNumber(std::string_view("2.5")), 2.5);
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(DmsToSeconds, SplitsDegreesMinutesAndSeconds) {
    // The digits are read as degrees, two of minutes, two of seconds: 1385230 is 138, 52 and 30.
    const std::pair<double, std::int32_t> cases[] = {
        {1353045, 135 * 3600 + 30 * 60 + 45},
        {351500, 35 * 3600 + 15 * 60},
        {1385230, 138 * 3600 + 52 * 60 + 30},
        {1400000, 140 * 3600},
        {0, 0},
        {59, 59},
    };
    for (auto [dms, seconds] : cases) {
        EXPECT_EQ(sheet::dmsToSeconds(dms), seconds) << dms;
    }
}

TEST(ViewerCellMetres, CutsTheTenthsAndMarksNegativesAsNoData) {
    // The sign alone does not mean no data: "-000" is read as the number 0 and stays 0, while
    // "-999" becomes -1.
    const std::pair<const char32_t*, std::int16_t> cases[] = {
        {U"0012", 12}, {U"0000", 0},    {U"-999", -1}, {U"-000", 0}, {U"", 0},
        {U"12", 12},   {U"9999", 9999}, {U"-1", -1},   {U"ab12", 0}, {U" 12 ", 12},
    };
    for (auto [text, metres] : cases) {
        EXPECT_EQ(sheet::viewerCellMetres(text), metres) << sheet::toUtf8(text);
    }
    EXPECT_THROW(sheet::viewerCellMetres(U"9e99"), sheet::NumberOverflow);
}

// Every field of up to four characters over the characters a number can be made of, and some it
// cannot: the cell reader gives what the general reader rounded half to even gives, failures
// included.
TEST(ViewerCellMetres, EqualsTheRoundedGeneralReadingOfEveryShortField) {
    const std::u32string alphabet = U"01359 \t-+.eEdDx\uFF11";
    // The reference: read, round, then turn negatives into kNoData. Overflow becomes nullopt in
    // both lambdas, so a failure must match a failure.
    auto general = [](std::u32string_view text) -> std::optional<std::int16_t> {
        try {
            auto metres = sheet::roundHalfEven<std::int16_t>(sheet::parseLeadingNumber(text));
            return metres < 0 ? sheet::kNoData : metres;
        } catch (const sheet::NumberOverflow&) {
            return std::nullopt;
        }
    };
    auto cell = [](std::u32string_view text) -> std::optional<std::int16_t> {
        try {
            return sheet::viewerCellMetres(text);
        } catch (const sheet::NumberOverflow&) {
            return std::nullopt;
        }
    };
    std::size_t fields = 0;
    for (std::size_t length = 0; length <= 4; ++length) {
        // Indices into the alphabet, counted up like an odometer. Length 0 has no digits and
        // yields the empty field once.
        std::vector<std::size_t> digits(length, 0);
        while (true) {
            std::u32string text;
            for (std::size_t d : digits) {
                text += alphabet[d];
            }
            ASSERT_EQ(cell(text), general(text)) << sheet::toUtf8(text);
            ++fields;
            std::size_t k = 0;
            // Adds one at the first position and carries on wrapping: {15, 0} becomes {0, 1}. When
            // the carry leaves the last position, k equals length and the length is finished.
            while (k < length && ++digits[k] == alphabet.size()) {
                digits[k++] = 0;
            }
            if (k == length) {
                break;
            }
        }
    }
    // 69905 fields; guards against a loop that ends early and passes without having compared them
    // all.
    EXPECT_EQ(fields, 1 + 16 + 16 * 16 + 16 * 16 * 16 + 16 * 16 * 16 * 16);
}
