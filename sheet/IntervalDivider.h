#pragma once

#include <cstdint>

#include "sheet/NumberRules.h"

namespace sheet {

// Elevations divided by one interval, for the drawings that divide all 40,000 cells of a sheet by
// it. A division instruction per cell is a large part of such a drawing's time; a reciprocal
// worked out once gives the same quotients by a multiplication and a shift. The fast
// way covers every elevation a cell holds (16 bits) and intervals from 1 to kLargestInterval,
// beyond every dialog; anything else takes the plain arithmetic it stands for, failures included.
class IntervalDivider {
  public:
    static constexpr int kLargestInterval = 1000;

    explicit IntervalDivider(int interval) : interval_(interval) {
        if (interval < 1 || interval > kLargestInterval) {
            return;
        }
        fast_ = true;
        // floor(n * ceil(2^32 / d) / 2^32) is floor(n / d) whenever n * d < 2^32: the rounded-up
        // reciprocal then adds less than 1 / d to n / d, too little to reach the next whole
        // number. Every n and d below stay under 2^18 and 2^11.
        const std::uint32_t twice = 2u * static_cast<std::uint32_t>(interval);
        twiceInterval_ = twice;
        twiceReciprocal_ = reciprocal(twice);
        lift_ = (kLift + twice - 1) / twice;
        // The quotients of elevations from 0, below 2^15, need less: with 2^k the least power of
        // two from 2^15 d up, n * ceil(2^k / d) / 2^k adds less than n / 2^k <= 1 / d to n / d
        // in the same way, and the product stays below 2^32. Products of 32 bits are what a
        // processor works out several of at once.
        quotientShift_ = 15;
        while ((1u << (quotientShift_ - 15)) < static_cast<std::uint32_t>(interval)) {
            ++quotientShift_;
        }
        quotientReciprocal_ = static_cast<std::uint32_t>(
            ((std::uint64_t{1} << quotientShift_) + static_cast<std::uint32_t>(interval) - 1) /
            static_cast<std::uint32_t>(interval));
    }

    // roundHalfEven<std::int16_t>(elevation / (double)interval), throwing as that throws.
    std::int16_t roundedHalfEven(std::int32_t elevation) const {
        if (!fast_ || elevation < kLowest || elevation > kHighest) [[unlikely]] {
            return roundHalfEven<std::int16_t>(elevation / static_cast<double>(interval_));
        }
        // The nearest whole number to e / v is floor((2e + v) / 2v); where that division is exact,
        // e / v lies half-way and the quotient, if odd, goes down to its even neighbour. The
        // numerator is lifted by a multiple of 2v to make it positive.
        const std::uint32_t numerator =
            static_cast<std::uint32_t>(2 * elevation + interval_) + lift_ * twiceInterval_;
        const std::uint32_t quotient = divide(numerator, twiceReciprocal_);
        auto step = static_cast<std::int32_t>(quotient) - static_cast<std::int32_t>(lift_);
        if (numerator == quotient * twiceInterval_) {
            step &= ~1;
        }
        return static_cast<std::int16_t>(step);
    }

    // elevation / interval as C++ divides whole numbers.
    int quotient(int elevation) const {
        if (!fast_ || elevation < 0 || elevation > kHighest) [[unlikely]] {
            return elevation / interval_;
        }
        return static_cast<int>((static_cast<std::uint32_t>(elevation) * quotientReciprocal_) >>
                                quotientShift_);
    }

  private:
    static constexpr std::int32_t kLowest = INT16_MIN;
    static constexpr std::int32_t kHighest = INT16_MAX;
    static constexpr std::uint32_t kLift = 1u << 16;  // at least -2 * kLowest

    static std::uint64_t reciprocal(std::uint32_t divisor) {
        return ((std::uint64_t{1} << 32) + divisor - 1) / divisor;
    }
    static std::uint32_t divide(std::uint32_t numerator, std::uint64_t reciprocal) {
        return static_cast<std::uint32_t>((numerator * reciprocal) >> 32);
    }

    int interval_;
    bool fast_ = false;
    std::uint32_t twiceInterval_ = 0;
    std::uint32_t quotientReciprocal_ = 0;
    std::uint32_t quotientShift_ = 0;
    std::uint64_t twiceReciprocal_ = 0;
    std::uint32_t lift_ = 0;
};

}  // namespace sheet
