/*
 * Reads the numbers, thicknesses and positions of the command line under one set of strict rules.
 * strictNumber does the reading and the range check; strictly wraps it as a CLI11 transform that
 * hands the checked value on in a spelling CLI11 cannot misread. What is refused is thrown as
 * UsageError rather than returned as CLI11's error text.
 */
#include "memtool/OptionNumbers.h"

#include <charconv>
#include <cmath>

#include "geology/BedSequence.h"
#include "memtool/CliSupport.h"
#include "numbers/TypedNumbers.h"

namespace memtool {

namespace {

// The value as the text CLI11 then converts into the option's variable: a whole number in digits
// without leading zeros, which it would read as octal, and a real number as its exact binary
// value in hexadecimal, which its reading through a long double cannot round twice.
std::string textForConversion(double value, bool whole) {
    if (whole) {
        return std::to_string(static_cast<long long>(value));
    }
    // 64 characters are ample for a double in hexadecimal, so the result's error code is not
    // looked at. to_chars writes no "0x", and the sign has to stand before it, hence fabs: -0.5
    // becomes "-0x1p-1".
    char digits[64];
    char* end =
        std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::hex).ptr;
    return (std::signbit(value) ? "-0x" : "0x") + std::string(digits, end);
}

}  // namespace

double strictNumber(const std::string& text, const NumberRule& rule) {
    std::string_view number = text;
    // The prefix is optional: "1:25000" and "25000" both give 25000. An empty prefix matches every
    // text and removes nothing.
    if (number.starts_with(rule.prefix)) {
        number.remove_prefix(std::string_view(rule.prefix).size());
    }
    std::optional<double> value;
    if (rule.whole) {
        if (std::optional<long long> whole = numbers::readWhole(number)) {
            value = static_cast<double>(*whole);
        }
    } else {
        value = numbers::readDecimal(number);
    }
    // Both ends of the range are allowed.
    if (!value || *value < rule.lowest || *value > rule.highest) {
        throw UsageError(std::string(rule.option) + " wants " + rule.wants + " from " +
                         numbers::plainText(rule.lowest) + " to " +
                         numbers::plainText(rule.highest) + ", not '" + text + "'");
    }
    return *value;
}

CLI::Validator strictly(const NumberRule& rule) {
    // The rule is copied into the validator, which lives on in the option after this call. An
    // empty string returned tells CLI11 that the text was accepted.
    return CLI::Validator(
        [rule](std::string& text) {
            const double value = strictNumber(text, rule);
            // A rule with a prefix leaves the text as typed, so its option needs a string
            // variable, read later with strictNumber.
            if (*rule.prefix == '\0') {
                text = textForConversion(value, rule.whole);
            }
            return std::string();
        },
        rule.prefix + numbers::plainText(rule.lowest) + " to " + rule.prefix +
            numbers::plainText(rule.highest));
}

CLI::Validator bedThicknesses() {
    // Only checks: the parsed thicknesses are dropped and the text reaches the option's variable
    // as typed.
    return CLI::Validator(
        [](const std::string& text) {
            try {
                geology::parseThicknesses(text);
            } catch (const std::invalid_argument&) {
                throw UsageError("--beds wants up to " + std::to_string(geology::kMostBeds) +
                                 " positive thicknesses in metres, such as 20,35,50, together at "
                                 "most " +
                                 numbers::plainText(geology::kThickestSequenceMetres) +
                                 " m, not '" + text + "'");
            }
            return std::string();
        },
        "20,35,50");
}

std::pair<float, float> parsePoint(const std::string& text, const char* option,
                                   const PositionRange& range) {
    // Without a comma both numbers stay empty and fail the same check as one out of range, so a
    // single message covers every case.
    const std::size_t comma = text.find(',');
    std::optional<double> x, y;
    if (comma != std::string::npos) {
        x = numbers::readDecimal(std::string_view(text).substr(0, comma));
        y = numbers::readDecimal(std::string_view(text).substr(comma + 1));
    }
    auto within = [&range](const std::optional<double>& at) {
        return at && *at >= 0 && *at <= range.side;
    };
    if (!within(x) || !within(y)) {
        throw UsageError(std::string(option) + " wants X,Y in " + range.pixels +
                         ", each from 0 to " + numbers::plainText(range.side) + ", not '" + text +
                         "'");
    }
    return {static_cast<float>(*x), static_cast<float>(*y)};
}

}  // namespace memtool
