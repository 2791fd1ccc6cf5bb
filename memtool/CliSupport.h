#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace memtool {

// Raised for what the user typed wrong (exit 2), as distinct from a file that cannot be used.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "X,Y" as two finite numbers: the drawing has no place for NaN or an infinity.
inline std::pair<float, float> parsePoint(const std::string& text, const char* option) {
    std::size_t comma = text.find(',');
    try {
        std::size_t usedX = 0, usedY = 0;
        float x = std::stof(text.substr(0, comma), &usedX);
        float y = std::stof(text.substr(comma + 1), &usedY);
        if (comma == std::string::npos || usedX != comma || usedY != text.size() - comma - 1 ||
            !std::isfinite(x) || !std::isfinite(y)) {
            throw std::invalid_argument(text);
        }
        return {x, y};
    } catch (const std::logic_error&) {
        throw UsageError(std::string(option) + " wants X,Y in map pixels, not '" + text + "'");
    }
}

}  // namespace memtool
