#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace numbers {

// A number as a person types it: decimal digits with an optional sign, decimal point and
// exponent ("-12", "0.5", ".5", "2.", "1e3", "2.5E-2") and nothing else, so that no blank,
// hexadecimal "0x14", "inf" or "nan" passes for a number; read the same whatever the locale.
// Nothing for any other text, or for a number beyond the range of a double.
std::optional<double> readDecimal(std::string_view text);

// A whole number in decimal digits with an optional sign ("16", "-3"); nothing for any other
// text, or for one beyond the range of a long long.
std::optional<long long> readWhole(std::string_view text);

// The shortest decimal text of a value, without an exponent: "0.1", "32767", "10000000"; the
// bounds of a range as a message states them.
std::string plainText(double value);

}  // namespace numbers
