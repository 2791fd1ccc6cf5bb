#pragma once

#include <cstdint>
#include <string>

namespace sheet {

// Highest and lowest elevation as the loaders show them: the highest is at least 0; the lowest
// starts at 4000 and is 0 as soon as any cell is at or below 0, so "no data" never shows as a
// minimum of its own.
class ExtremesFinder {
  public:
    void add(std::int64_t cell) {
        if (cell > highest_) {
            highest_ = cell;
        }
        if (cell < lowest_) {
            lowest_ = cell;
        }
        if (cell < 1) {
            lowest_ = 0;
        }
    }
    std::string maxHeightText() const { return std::to_string(highest_); }
    std::string minHeightText() const { return std::to_string(lowest_); }

  private:
    std::int64_t highest_ = 0;
    std::int64_t lowest_ = 4000;
};

}  // namespace sheet
