#pragma once

#include <stdexcept>
#include <string>

namespace memtool {

// Raised for what the user typed wrong (exit 2), as distinct from a file that cannot be used.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace memtool
