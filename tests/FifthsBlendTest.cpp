#include <gtest/gtest.h>

#include <vector>

#include "enlargement/FifthsBlend.h"
#include "sheet/NumberRules.h"

namespace {

// The blend in reals, with the fractions as single-precision numbers, the way the window's
// position is held: the rule the integers must give exactly.
std::int32_t blendInReals(const std::int32_t (&cells)[4], int rowFifths, int columnFifths) {
    const double fr = static_cast<float>(rowFifths / 5.0);
    const double fc = static_cast<float>(columnFifths / 5.0);
    return sheet::roundHalfEven<std::int32_t>((1 - fc) * (1 - fr) * cells[0] +
                                              fc * (1 - fr) * cells[1] + (1 - fc) * fr * cells[2] +
                                              fc * fr * cells[3]);
}

}  // namespace

TEST(FifthsBlend, EveryPositionInTheCellGivesTheRoundedBlendInReals) {
    // Small values, where the blend comes nearest to half-way, and the ends of what a cell holds:
    // -2 for missing data, 10,000 m and the 16-bit limit.
    std::vector<std::int32_t> values;
    for (int v = -2; v <= 9; ++v) {
        values.push_back(v);
    }
    for (int v : {12, 13, 37, 998, 999, 1000, 3776, 9999, 10000, 32766, 32767}) {
        values.push_back(v);
    }
    for (int rowFifths = 0; rowFifths <= 5; ++rowFifths) {
        for (int columnFifths = 0; columnFifths <= 5; ++columnFifths) {
            for (std::int32_t a : values) {
                for (std::int32_t b : values) {
                    for (std::int32_t c : values) {
                        for (std::int32_t d : values) {
                            const std::int32_t cells[4] = {a, b, c, d};
                            const std::int32_t blended =
                                enlargement::blendAtFifths(a, b, c, d, rowFifths, columnFifths);
                            if (blended != blendInReals(cells, rowFifths, columnFifths)) {
                                FAIL() << a << " " << b << " " << c << " " << d << " at "
                                       << rowFifths << "/5, " << columnFifths << "/5: " << blended;
                            }
                        }
                    }
                }
            }
        }
    }
}
