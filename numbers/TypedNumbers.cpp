/*
 * Turns typed text into numbers and numbers into plain text. Both readers check the whole text
 * against their own grammar first and only then let std::from_chars convert it, because from_chars
 * alone stops at the first character it cannot use and takes "inf" and "nan". Text that fails
 * either step gives nothing, not the part that could be read.
 */
#include "numbers/TypedNumbers.h"

#include <charconv>
#include <cmath>

namespace numbers {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits from `at`, how many there are.
std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - at;
}

// The text from_chars is to read: without a leading '+', which it does not take. A '-' stays.
std::string_view withoutPlus(std::string_view text) {
    // "+-5" keeps its '+', so that the digit check refuses it; with the '+' removed it would pass
    // as -5.
    return text.starts_with('+') && !text.substr(1).starts_with('-') ? text.substr(1) : text;
}

}  // namespace

std::optional<double> readDecimal(std::string_view text) {
    std::string_view rest = withoutPlus(text);
    std::size_t at = rest.starts_with('-') ? 1 : 0;
    const std::size_t whole = digitsAt(rest, at);
    at += whole;
    std::size_t fraction = 0;
    if (at < rest.size() && rest[at] == '.') {
        fraction = digitsAt(rest, at + 1);
        at += 1 + fraction;
    }
    // One digit on either side of the point is enough, so ".5" and "2." pass while "", "-" and "."
    // stop here.
    if (whole + fraction == 0) {
        return std::nullopt;
    }
    // An 'e' must have digits after it. In "2.5E-2" the mantissa ends at 3, and sign and exponent
    // take one character each, so `at` becomes 6, the length of the text.
    if (at < rest.size() && (rest[at] == 'e' || rest[at] == 'E')) {
        std::size_t sign = at + 1 < rest.size() && (rest[at + 1] == '+' || rest[at + 1] == '-');
        const std::size_t exponent = digitsAt(rest, at + 1 + sign);
        if (exponent == 0) {
            return std::nullopt;
        }
        at += 1 + sign + exponent;
    }
    if (at != rest.size()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The grammar lets "1e999" through; the range error from from_chars refuses it here.
    if (error != std::errc() || end != rest.data() + rest.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> readWhole(std::string_view text) {
    std::string_view rest = withoutPlus(text);
    const std::size_t sign = rest.starts_with('-') ? 1 : 0;
    // Digits must reach the end of the text, so "2." and "1e3", which readDecimal takes, are
    // refused.
    if (digitsAt(rest, sign) == 0 || sign + digitsAt(rest, sign) != rest.size()) {
        return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc() || end != rest.data() + rest.size()) {
        return std::nullopt;
    }
    return value;
}

std::string plainText(double value) {
    // The smallest doubles run longer than that in fixed form, to nearly 330 characters, and fit
    // too.
    char text[400];  // the largest double has 309 digits
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
}

}  // namespace numbers
