#pragma once

#include <functional>
#include <string>

#include "SheetFixture.h"

namespace fixture {

// A sheet whose cells are given in whole metres by (column, row); -1 is a cell without data.
inline SheetBuilder elevationSheet(std::function<int(int column, int row)> metres) {
    SheetBuilder builder;
    builder.field = [metres](int column, int row) {
        int e = metres(column, row);
        return e < 0 ? std::string("-9999") : tenths(e * 10);
    };
    return builder;
}

// Rises evenly from 0 m in the north-west corner, column by column, to 3776 m in the south-east:
// the most layers a sheet can need at the finest interval.
inline int summitRamp(int column, int row) {
    return ((column - 1) * 200 + (row - 1)) * 3776 / 39999;
}

}  // namespace fixture
