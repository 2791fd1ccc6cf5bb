#include "convert/TupleList.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "convert/Decimal.h"

namespace convert {

namespace {

constexpr double kNoDataValue = -9999.0;
constexpr std::uint64_t kHighBits = 0x8080808080808080u;

bool isXmlBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

[[noreturn]] void failTuple(std::size_t tupleNumber, std::string_view tuple) {
    throw TupleListError("Value " + std::to_string(tupleNumber) + " of gml:tupleList, \"" +
                         std::string(tuple) + "\", is not of the form \"type,elevation\"");
}

}  // namespace

void readTupleList(std::string_view text, std::vector<float>& metres, std::size_t capacity) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (true) {
        while (p != end && isXmlBlank(*p)) {
            ++p;
        }
        if (p == end) {
            return;
        }
        if (metres.size() == capacity) {
            throw TupleListTooLong();
        }
        const char* tuple = p;
        // The kinds are words in Japanese, every byte of which is beyond ASCII, so neither a
        // comma nor a blank: they are passed eight bytes at a time.
        std::uint64_t eight;
        while (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & kHighBits) == kHighBits)) {
            p += 8;
        }
        while (p != end && *p != ',' && !isXmlBlank(*p)) {
            ++p;
        }
        double value = std::numeric_limits<double>::quiet_NaN();
        if (p != end && *p == ',' && p != tuple) {
            ++p;
            // XML Schema numbers may carry a plus sign, which the reader does not take.
            if (end - p > 1 && *p == '+' && p[1] != '-') {
                ++p;
            }
            p = readDecimal(p, end, value).ptr;
        }
        if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max() ||
            (p != end && !isXmlBlank(*p))) {
            while (p != end && !isXmlBlank(*p)) {
                ++p;
            }
            failTuple(metres.size() + 1,
                      std::string_view(tuple, static_cast<std::size_t>(p - tuple)));
        }
        metres.push_back(value == kNoDataValue ? std::numeric_limits<float>::quiet_NaN()
                                               : static_cast<float>(value));
    }
}

}  // namespace convert
