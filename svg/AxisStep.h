#pragma once

#include <algorithm>
#include <cmath>

namespace svg {

// A figure's axis step: 1, 2 or 5 times a power of ten that divides the span into at most `most`
// parts.
inline double axisStep(double span, int most) {
    double step = std::pow(10.0, std::floor(std::log10(std::max(span / most, 1e-9))));
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0}) {
            if (span / (step * factor) <= most) {
                return step * factor;
            }
        }
        step *= 10;
    }
}

}  // namespace svg
