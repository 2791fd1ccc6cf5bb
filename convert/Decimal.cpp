/*
 * Gathers the digits on both sides of the point into one integer, then either divides once or
 * starts again from the first character with from_chars.
 */
#include "convert/Decimal.h"

#include <cstdint>

namespace convert {

namespace {

// Below 2^53, so every whole number of this many digits is exact in a double.
constexpr int kMostExactDigits = 15;

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    p += negative ? 1 : 0;
    std::uint64_t digits = 0;
    int count = 0;
    int fractionDigits = 0;
    // A long run of digits may wrap this unsigned value; count is then above 15 and the value is
    // dropped.
    for (; p != last && isDigit(*p); ++p, ++count) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (p != last && *p == '.') {
        for (++p; p != last && isDigit(*p); ++p, ++count, ++fractionDigits) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    const bool exponentOrMore = p != last && (*p == 'e' || *p == 'E');
    // With no digit read, as in "-" or "", from_chars decides the result and the error.
    if (count == 0 || count > kMostExactDigits || exponentOrMore) {
        return std::from_chars(first, last, value);
    }
    // "-123.45" gives 12345 / 100, negated last so that "-0" keeps its sign; fractionDigits never
    // exceeds count, so the index stays within the table.
    const double quotient = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
    value = negative ? -quotient : quotient;
    return {p, std::errc()};
}

}  // namespace convert
