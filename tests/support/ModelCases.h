#pragma once

// Sheets for the model's files that bring out every kind of outline, on cells as large as they
// are on the ground at 35.3° N.

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "cutfiles/ModelLayout.h"
#include "sheet/Extremes.h"

namespace fixture {

inline cutfiles::SheetModel sheetOf(const std::function<int(int, int)>& metres) {
    cutfiles::SheetModel sheet;
    sheet.code = "523877";
    sheet.placeName = "御殿場";
    sheet.cellMetres = {56.85, 46.22};  // as on the ground at 35.3° N
    sheet::ExtremesFinder extremes;
    for (int i = 1; i <= cutfiles::CellMask::kCells; ++i) {
        for (int j = 1; j <= cutfiles::CellMask::kCells; ++j) {
            int e = metres(i, j);
            sheet.elevation.set(i, j, static_cast<std::int16_t>(e));
            extremes.add(e);
        }
    }
    sheet.minHeightText = extremes.minHeightText();
    sheet.maxHeightText = extremes.maxHeightText();
    return sheet;
}

struct Case {
    const char* name;
    std::function<int(int, int)> metres;
    int interval;
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Sheets that bring out every kind of outline: a crater (a hole in the upper layers), hills that
// touch only at corners, cells without data inside and at the edge, layers running off the sheet's
// edges, and rough ground with everything at once.
inline const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"crater",
         [](int i, int j) {
             int r2 = (i - 100) * (i - 100) + (j - 100) * (j - 100);
             return r2 < 400 ? 150 : r2 < 3600 ? 450 : 120;
         },
         100},
        {"cornerHills",
         [](int i, int j) {
             // A chequerboard of 5-cell blocks: blocks of one colour meet only at corners.
             return ((i - 1) / 5 + (j - 1) / 5) % 2 == 0 ? 230 : 30;
         },
         100},
        {"noData",
         [](int i, int j) {
             if ((i > 60 && i < 90 && j > 60 && j < 90) || (i <= 10 && j <= 30))
                 return -1;
             return 20 * ((i + j) / 20);
         },
         40},
        {"edgeRamp", [](int i, int) { return 5 * i; }, 100},
        {"rough",
         [](int i, int j) {
             std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^
                               static_cast<std::uint32_t>(j) * 19349663u;
             h = (h ^ (h >> 13)) * 0x5bd1e995u;
             int noise = static_cast<int>((h ^ (h >> 15)) % 60);
             int e = 300 + i + j - noise;
             return (h % 97 == 0) ? -1 : e;
         },
         10},
    };
    return all;
}

inline cutfiles::Material materialWith(int interval, double minArea) {
    cutfiles::Material material;
    material.intervalMetres = interval;
    material.scale = 50000;
    material.boardMm = 2.0;
    material.minAreaMm2 = minArea;
    return material;
}

}  // namespace fixture
