#include <gtest/gtest.h>

#include "TintRamp.h"

TEST(TintRamp, SampleColours) {
    const std::pair<int, sheet::TintColour> cases[] = {
        {0, {255, 255, 128}},     {1, {254, 254, 128}}, {64, {191, 223, 96}},
        {128, {127, 191, 64}},    {255, {0, 128, 0}},   {256, {0, 127, 0}},
        {300, {0, 83, 0}},        {382, {0, 1, 0}},     {383, {255, 255, 255}},
        {32767, {255, 255, 255}}, {-1, {0, 0, 255}},
    };
    for (auto [step, colour] : cases) {
        EXPECT_EQ(sheet::tintColour(step), colour) << step;
    }
}
