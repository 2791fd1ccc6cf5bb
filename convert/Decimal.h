#pragma once

#include <charconv>

namespace convert {

// Reads a number as std::from_chars(first, last, value) does in its general format, with exactly
// the same results: plain decimals ("-123.45", "7", ".5", "12.") of up to 15 digits are read as a
// whole number of digits divided by a power of ten, both exact in a double, so the one division
// rounds as from_chars rounds; anything else (an exponent, more digits, "inf") goes to from_chars.
std::from_chars_result readDecimal(const char* first, const char* last, double& value);

}  // namespace convert
