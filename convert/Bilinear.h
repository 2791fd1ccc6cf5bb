#pragma once

#include <cmath>
#include <optional>

#include "sheet/NumberRules.h"

namespace convert {

// The value at grid position (u, v), cell centres at whole numbers, interpolated bilinearly from
// the four cells around it; cellAt(u, v) gives a cell's value, NaN where it has none.
//
// Cells without data drop out and the weights of the others are scaled up to sum to 1, as long
// as those others carry at least half of the bilinear weight. Otherwise the point counts as
// mostly without data and gets none: along a coastline or the edge of a survey, a point takes
// the elevation of the land beside it only while it lies nearer the land than the gap, so the
// edge moves by at most half a source cell.
template <typename CellAt>
std::optional<double> bilinear(double u, double v, CellAt&& cellAt) {
    const double u0 = std::floor(u);
    const double v0 = std::floor(v);
    const double fu = u - u0;
    const double fv = v - v0;
    const int c = sheet::roundHalfEven<int>(u0);
    const int r = sheet::roundHalfEven<int>(v0);
    const double weights[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
    const float values[4] = {cellAt(c, r), cellAt(c + 1, r), cellAt(c, r + 1),
                             cellAt(c + 1, r + 1)};
    double weighted = 0;
    double weightWithData = 0;
    for (int k = 0; k < 4; ++k) {
        if (!std::isnan(values[k])) {
            weighted += weights[k] * values[k];
            weightWithData += weights[k];
        }
    }
    if (weightWithData < 0.5) {
        return std::nullopt;
    }
    return weighted / weightWithData;
}

}  // namespace convert
