/*
 * Holds the divider to plain division followed by half-even rounding, which serves as the
 * reference for every result. The first test sweeps all 16-bit elevations over the intervals from
 * 1 to the divider's largest; the second takes chosen pairs outside that range. There an overflow
 * counts as a result too, so both sides go through one helper that turns the exception into its
 * message, and the messages must match.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sheet/IntervalDivider.h"
#include "sheet/NumberRules.h"

namespace {

// The message of the overflow an expression throws, or nothing when it returns.
template <typename Expression>
std::optional<std::string> overflowOf(Expression expression) {
    try {
        // The returned value is dropped; an exception of another type passes through and fails the
        // test.
        expression();
    } catch (const sheet::NumberOverflow& overflow) {
        return overflow.what();
    }
    return std::nullopt;
}

}  // namespace

TEST(IntervalDivider, EveryCellElevationAtEveryIntervalRoundsAsTheRuleDoes) {
    for (int interval = 1; interval <= sheet::IntervalDivider::kLargestInterval; ++interval) {
        const sheet::IntervalDivider divider(interval);
        // The counter is an int because a 16-bit one could never exceed INT16_MAX and end the
        // loop.
        for (int elevation = INT16_MIN; elevation <= INT16_MAX; ++elevation) {
            // Ties go to the even neighbour: 5 / 2 = 2.5 gives 2, and 7 / 2 = 3.5 gives 4.
            const auto expected = sheet::roundHalfEven<std::int16_t>(elevation / double(interval));
            const std::int16_t rounded = divider.roundedHalfEven(elevation);
            if (rounded != expected) {
                FAIL() << elevation << " / " << interval << ": " << rounded << " for " << expected;
            }
            if (elevation >= 0 && divider.quotient(elevation) != elevation / interval) {
                FAIL() << elevation << " / " << interval << ": " << divider.quotient(elevation)
                       << " for " << elevation / interval;
            }
        }
    }
}

TEST(IntervalDivider, BeyondItsRangeItGivesAndThrowsWhatThePlainArithmeticDoes) {
    struct Case {
        int interval;
        std::int32_t elevation;
    };
    // 65535 / 2 = 32767.5 is a tie whose even neighbour, 32768, is one above INT16_MAX, while
    // 70001 / 50 = 1400.02 fits although its elevation does not.
    const Case cases[] = {
        {0, 5},       {0, -5},     {0, 0},         {-3, 7},        {-2, -5},
        {1001, 1502}, {1, 32768},  {1, -32769},    {1, 40000000},  {1, -40000000},
        {2, 65535},   {50, 70001}, {3, INT32_MAX}, {7, INT32_MIN},
    };
    for (const Case& c : cases) {
        const int interval = c.interval;
        const std::int32_t elevation = c.elevation;
        const sheet::IntervalDivider divider(interval);
        // Dividing as doubles lets interval 0 yield an infinity, or NaN for 0 / 0, where integer
        // division would be undefined.
        const double plain = elevation / static_cast<double>(interval);
        auto expected = overflowOf([&] { sheet::roundHalfEven<std::int16_t>(plain); });
        EXPECT_EQ(overflowOf([&] { divider.roundedHalfEven(elevation); }), expected)
            << elevation << " / " << interval;
        // Values are compared only when the reference returned one, since calling it again would
        // otherwise throw out of the test.
        if (!expected) {
            EXPECT_EQ(divider.roundedHalfEven(elevation), sheet::roundHalfEven<std::int16_t>(plain))
                << elevation << " / " << interval;
        }
        if (interval != 0) {
            EXPECT_EQ(divider.quotient(elevation), elevation / interval)
                << elevation << " / " << interval;
        }
    }
}
