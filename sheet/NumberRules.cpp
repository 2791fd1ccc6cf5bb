#include "sheet/NumberRules.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "wording/Translation.h"

namespace sheet {

namespace {

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}
bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Sheet fields are signed whole numbers; reading them without the general decimal reader makes a
// whole sheet several times faster to decode. Nothing when the text needs the general reader.
template <typename Char>
std::optional<double> wholeNumber(std::basic_string_view<Char> text) {
    long long value = 0;
    bool negative = false;
    bool signSeen = false;
    bool digitSeen = false;
    for (Char raw : text) {
        char32_t c = static_cast<char32_t>(raw);
        if (isBlank(c)) {
            continue;
        }
        if (isDigit(c)) {
            if (value > 100000000000000LL) {
                return std::nullopt;
            }
            value = value * 10 + (c - U'0');
            digitSeen = true;
        } else if ((c == U'-' || c == U'+') && !signSeen && !digitSeen) {
            negative = c == U'-';
            signSeen = true;
        } else if (c == U'.' || c == U'e' || c == U'E' || c == U'd' || c == U'D') {
            return std::nullopt;
        } else {
            break;
        }
    }
    return negative ? -static_cast<double>(value) : static_cast<double>(value);
}

template <typename Char>
double parseNumber(std::basic_string_view<Char> text) {
    if (auto whole = wholeNumber(text)) {
        return *whole;
    }
    // Collect the characters that make up the number, then let the standard library convert
    // them, so that "2.5" and "1e3" are read exactly as a decimal reader would.
    std::string spelled;
    enum class Stage { Sign, Integer, Fraction, ExponentSign, Exponent } stage = Stage::Sign;
    for (Char raw : text) {
        char32_t c = static_cast<char32_t>(raw);
        if (isBlank(c)) {
            continue;
        }
        bool accepted = false;
        switch (stage) {
            case Stage::Sign:
                if (c == U'+' || c == U'-') {
                    spelled += static_cast<char>(c);
                    stage = Stage::Integer;
                    accepted = true;
                    break;
                }
                [[fallthrough]];
            case Stage::Integer:
                if (isDigit(c)) {
                    spelled += static_cast<char>(c);
                    stage = Stage::Integer;
                    accepted = true;
                } else if (c == U'.') {
                    spelled += '.';
                    stage = Stage::Fraction;
                    accepted = true;
                } else if ((c == U'e' || c == U'E' || c == U'd' || c == U'D') && !spelled.empty() &&
                           spelled != "+" && spelled != "-") {
                    spelled += 'e';
                    stage = Stage::ExponentSign;
                    accepted = true;
                }
                break;
            case Stage::Fraction:
                if (isDigit(c)) {
                    spelled += static_cast<char>(c);
                    accepted = true;
                } else if (c == U'e' || c == U'E' || c == U'd' || c == U'D') {
                    spelled += 'e';
                    stage = Stage::ExponentSign;
                    accepted = true;
                }
                break;
            case Stage::ExponentSign:
                if (c == U'+' || c == U'-' || isDigit(c)) {
                    spelled += static_cast<char>(c);
                    stage = Stage::Exponent;
                    accepted = true;
                }
                break;
            case Stage::Exponent:
                if (isDigit(c)) {
                    spelled += static_cast<char>(c);
                    accepted = true;
                }
                break;
        }
        if (!accepted) {
            break;
        }
    }
    // from_chars reads the longest valid prefix, so a dangling sign, point or exponent mark is
    // simply not part of the number; unlike strtod it ignores the locale's decimal mark.
    const char* first = spelled.data();
    const char* last = first + spelled.size();
    bool negative = first != last && *first == '-';
    if (first != last && (*first == '+' || *first == '-')) {
        ++first;
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range) {
        // Too small a magnitude is 0; too large is reported as an overflow by whoever converts
        // it to an integer.
        value = spelled.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    } else if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

}  // namespace

void throwOverflow(double value) {
    throw NumberOverflow(wording::fill(wording::translate("sheet", "数値が範囲を超えています: %1"),
                                       {std::to_string(value)}));
}

std::optional<double> parseWholeNumber(std::u32string_view text) {
    return wholeNumber(text);
}

double parseLeadingNumber(std::u32string_view text) {
    return parseNumber(text);
}

double parseLeadingNumber(std::string_view utf8Text) {
    // Bytes of multi-byte characters are never digits, signs or blanks, so they end the number
    // just as the decoded character would.
    return parseNumber(utf8Text);
}

std::int32_t dmsToSeconds(double dms) {
    double degrees = std::floor(dms / 10000.0);
    double minutes = std::floor(dms / 100.0 - degrees * 100.0);
    double seconds = dms - std::floor(dms / 100.0) * 100.0;
    return roundHalfEven<std::int32_t>(degrees * 3600.0 + minutes * 60.0 + seconds);
}

std::string signPlaceText(long long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

}  // namespace sheet
