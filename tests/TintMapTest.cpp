#include <gtest/gtest.h>

#include "enlarger/StepTints.h"
#include "sheet/NumberRules.h"
#include "sheet/TintRamp.h"
#include "sheet/TintSteps.h"
#include "ui/Colour.h"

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

// The table a tint map looks its cells up in holds, for every interval it is made for and every
// elevation it holds, the colour of the step of the rule in reals, blue for no data.
TEST(TintSteps, EveryEntryIsTheRuleInReals) {
    EXPECT_FALSE(sheet::TintSteps::covers(0));
    EXPECT_FALSE(sheet::TintSteps::covers(-2));
    for (int interval = 1; sheet::TintSteps::covers(interval); ++interval) {
        const sheet::TintSteps steps(interval);
        for (int metres = -1; metres <= 9999; ++metres) {
            ASSERT_TRUE(steps.holds(metres));
            const auto level = sheet::roundHalfEven<std::int16_t>(metres / double(interval));
            const sheet::TintColour colour =
                metres < 0 ? sheet::kNoDataTint : sheet::tintColour(level);
            ASSERT_EQ(steps.at(metres), ui::rgb(colour.red, colour.green, colour.blue))
                << interval << " " << metres;
        }
        EXPECT_FALSE(steps.holds(10000));
        EXPECT_FALSE(steps.holds(-2));
    }
}

// The enlarger's table gives, for every interval its dialog accepts and every elevation a cell
// can hold, inside the table or beyond it, the step of the rule in reals and its colour, blue by
// the step.
TEST(StepTints, EveryElevationGetsTheRuleInReals) {
    for (std::int16_t interval = 1; interval <= 50; ++interval) {
        const enlarger::StepTints tints(interval);
        for (int metres = INT16_MIN; metres <= INT16_MAX; ++metres) {
            const auto step = sheet::roundHalfEven<std::int16_t>(metres / double(interval));
            const sheet::TintColour colour = sheet::tintColour(step);
            const enlarger::StepTints::Tint tint = tints.at(metres);
            ASSERT_EQ(tint.step, step) << interval << " " << metres;
            ASSERT_EQ(tint.colour, ui::rgb(colour.red, colour.green, colour.blue))
                << interval << " " << metres;
        }
    }
}
