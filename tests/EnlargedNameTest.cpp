#include <gtest/gtest.h>

#include "sheet/EnlargedName.h"

TEST(EnlargedName, OnlyTheNameNobexProposesLooksLikeAnEnlargedSheet) {
    const std::pair<const char*, bool> cases[] = {
        {"/maps/523877_10_10.mem", true},      {"523877_0_160.MEM", true},
        {"C:\\maps\\533945_40_5.mem", true},   {"/maps/5238/523877.mem", false},
        {"/maps/523877_crater.mem", false},    {"/maps/52387_10_10.mem", false},
        {"/maps/523877_10.mem", false},        {"/523877_10_10.mem/523877.mem", false},
        {"/maps/523877_10_10.mem.bak", false},
    };
    for (auto [path, enlarged] : cases) {
        EXPECT_EQ(sheet::hasEnlargedSheetName(path), enlarged) << path;
    }
}

// A sheet in whole metres, as nobex writes them, is taken for an enlarged one unless it bears its
// code's own name.
TEST(EnlargedName, AWholeMetreSheetMayBeEnlargedUnlessNamedByItsCode) {
    const std::tuple<const char*, bool, bool> cases[] = {
        // path, in whole metres, may be enlarged
        {"/maps/523877_10_10.mem", false, true},   {"/maps/523877_crater.mem", true, true},
        {"/maps/523877_crater.mem", false, false}, {"/maps/523877.mem", true, false},
        {"/maps/523877.MEM", true, false},         {"/maps/gotemba.mem", true, true},
    };
    for (auto [path, wholeMetres, enlarged] : cases) {
        EXPECT_EQ(sheet::mayBeEnlargedSheet(path, wholeMetres), enlarged) << path << wholeMetres;
    }
}
