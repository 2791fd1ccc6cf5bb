#pragma once

namespace sheet {

// The ground distance between neighbouring cells that the viewers' arithmetic takes, east-west
// and north-south alike: a sheet's and a five-times enlarged sheet's.
inline constexpr int kSheetCellMetres = 50;
inline constexpr int kEnlargedCellMetres = 10;

inline int nominalCellMetres(bool enlarged) {
    return enlarged ? kEnlargedCellMetres : kSheetCellMetres;
}

}  // namespace sheet
