#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sheet {

// Raised where a conversion to an integer does not fit its width; callers that run under a
// failure handler report it, the others cannot reach it with the values they are given.
class NumberOverflow : public std::overflow_error {
  public:
    using std::overflow_error::overflow_error;
};

// Nearest integer, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2). Every conversion of
// a real to an integer in the suite goes through here, so drawing, readout and stored positions
// always agree on a pixel.
// Out of line, so the hot path of roundHalfEven stays small enough to inline.
[[noreturn]] void throwOverflow(double value);

template <typename Int>
inline Int roundHalfEven(double value) {
    static_assert(std::is_integral_v<Int>);
    // By hand rather than with nearbyint, so the rule does not depend on the floating-point
    // environment's rounding mode. The range test comes first and also refuses NaN.
    constexpr double kBelow = static_cast<double>(std::numeric_limits<Int>::min()) - 1.0;
    constexpr double kAbove = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    if (!(value > kBelow && value < kAbove)) [[unlikely]] {
        throwOverflow(value);
    }
    // Truncation is one instruction where floor is a library call on baseline x86-64.
    auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) > value) {
        --whole;
    }
    double fraction = value - static_cast<double>(whole);
    if (fraction > 0.5 || (fraction == 0.5 && (whole & 1) != 0)) {
        ++whole;
    }
    if (whole < std::numeric_limits<Int>::min() || whole > std::numeric_limits<Int>::max())
        [[unlikely]] {
        throwOverflow(value);
    }
    return static_cast<Int>(whole);
}

// The number a text spells in decimal: blanks anywhere are skipped, reading stops at the first
// character that cannot continue the number, and a text without a number gives 0.
double parseLeadingNumber(std::u32string_view text);
double parseLeadingNumber(std::string_view utf8Text);
// The same for a text that spells a signed whole number, nothing when a decimal point or an
// exponent may follow, which only the general reader reads.
std::optional<double> parseWholeNumber(std::u32string_view text);

// A DDMMSS or DDDMMSS coordinate as whole seconds of arc.
std::int32_t dmsToSeconds(double dms);

// Decimal text of an integer with a blank in the place of the sign of a non-negative number.
std::string signPlaceText(long long value);

}  // namespace sheet
