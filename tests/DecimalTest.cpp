/*
 * Holds convert::readDecimal to the behaviour of std::from_chars for doubles, which serves as the
 * reference. Both tests only produce texts and hand them to expectAsFromChars, which runs the two
 * readers over the same characters and compares the outcomes. One test takes a fixed list of edge
 * cases, the other a large random sample of plain decimal numbers.
 */
#include "convert/Decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

// Both readers over the same text: the same value to the bit (NaN aside), the same end and the
// same error.
void expectAsFromChars(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // Both results start from the same value, so a reader that reports success without storing a
    // number shows up in the comparison below.
    double expected = -12345.0;
    double read = -12345.0;
    const auto wanted = std::from_chars(first, last, expected);
    const auto got = convert::readDecimal(first, last, read);
    EXPECT_EQ(got.ec, wanted.ec) << "«" << text << "»";
    EXPECT_EQ(got.ptr - first, wanted.ptr - first) << "«" << text << "»";
    // After an error only the error and the end are compared. NaN is the one value unequal to
    // itself, so expected != expected filters it out.
    if (wanted.ec == std::errc() && !(expected != expected)) {
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected))
            << "«" << text << "» " << read << " " << expected;
    }
}

TEST(Decimal, ReadsAwkwardTextsAsFromCharsDoes) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, so it tests how ties are rounded.
    // The literal before "e292" joins with it into one text, 17976931348623157e292, at the top of
    // the range of double.
    for (const char* text : {"0",
                             "-0",
                             "-0.0",
                             "0.",
                             ".5",
                             "-.5",
                             ".",
                             "-",
                             "-.",
                             "",
                             "5.",
                             "123.45",
                             "-9999",
                             "-9999.",
                             "-9999.00",
                             "9999.99",
                             "0.1",
                             "0.3",
                             "2.675",
                             "1.005",
                             "0.15",
                             "1e3",
                             "1.5E-2",
                             "12e",
                             "1e39",
                             "inf",
                             "-inf",
                             "nan",
                             "0x10",
                             "12.5x",
                             "1.2.3",
                             "--5",
                             "+5",
                             "000000000000001.25",
                             "123456789012345",
                             "1234567890123456",
                             "12345678901234.5",
                             "1234567890123.45",
                             "0.000000000000001",
                             "0.0000000000000001",
                             "999999999999999",
                             "9007199254740993",
                             "3.4028235e38",
                             "340282350000000000000000000000000000000",
                             "17976931348623157"
                             "e292",
                             "4.9e-324",
                             "  5",
                             "5 ",
                             "１２"}) {
        expectAsFromChars(text);
    }
}

TEST(Decimal, ReadsRandomElevationsAndFractionsAsFromCharsDoes) {
    std::mt19937_64 random(20261220);
    std::uniform_int_distribution<std::int64_t> whole(-99999999, 99999999);
    std::uniform_int_distribution<int> places(0, 8);
    for (int i = 0; i < 200000; ++i) {
        const std::int64_t number = whole(random);
        const int fraction = places(random);
        std::string text = std::to_string(number < 0 ? -number : number);
        // Pads with zeros so that a digit is left before the point: 7 with 3 places becomes
        // "0007", then "0.007". The sign is left off until the end, as it would upset this count.
        if (static_cast<int>(text.size()) <= fraction) {
            text.insert(0, static_cast<std::size_t>(fraction) + 1 - text.size(), '0');
        }
        if (fraction > 0) {
            text.insert(text.size() - static_cast<std::size_t>(fraction), ".");
        }
        expectAsFromChars((number < 0 ? "-" : "") + text);
    }
    std::uniform_real_distribution<double> real(-10000, 10000);
    char text[64];
    for (int i = 0; i < 100000; ++i) {
        // Gives 0 to 11 places in turn; with 0 places there is no point at all.
        std::snprintf(text, sizeof text, "%.*f", i % 12, real(random));
        expectAsFromChars(text);
    }
}

}  // namespace
