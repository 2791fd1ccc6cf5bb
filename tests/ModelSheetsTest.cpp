/*
 * Draws the model picture of a sheet at a given interval and checks the cell colours, the legend,
 * the progress bar and the pixels outside the cells. The tests open a sheet in a ViewerHarness,
 * draw through drawModel, then read the map canvas and the window. Small made-up sheets are
 * checked against palette entries worked out by hand. Larger ones are checked against a slow
 * second way of colouring, which takes its heights and interval from the viewer's state and so has
 * to run after the draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "sheet/CellGrid.h"
#include "sheet/ModelPalette.h"
#include "sheet/NumberRules.h"
#include "support/ElevationSheet.h"
#include "support/PlanDrawing.h"
#include "support/ViewerHarness.h"

using fixture::cellColour;
using fixture::elevationSheet;
using fixture::ViewerHarness;
using sheet::paletteColour;

namespace {

const std::filesystem::path kSamples = TOLMAR_SAMPLES;

void drawModel(ViewerHarness& viewer, int interval) {
    fixture::drawAtInterval(viewer, &viewer::Form1::modelClick, interval);
}

// `entry` is the palette entry expected for the cell. sheetWith ignores it, so a sheet made only
// for the sweep comparison can leave it 0.
struct Cell {
    int column, row, metres, entry;
};

// Every cell at `background` metres but the listed ones.
std::function<int(int, int)> sheetWith(int background, const std::vector<Cell>& cells) {
    // Captured by value, because the returned function outlives the caller's list. Of two entries
    // for one cell the first wins here.
    return [=](int i, int j) {
        for (const Cell& cell : cells) {
            if (cell.column == i && cell.row == j)
                return cell.metres;
        }
        return background;
    };
}

// The layer colours found the slow way: one sweep over the whole grid for every layer from the
// sheet's lowest to one above its highest, the running colour stepping from 15 back to 2.
sheet::CellGrid<std::int16_t, 211> sweptLayerColours(const viewer::ViewerState& s) {
    const int v = s.intervalValue;
    // floor has already made the quotient whole, so the rounding only converts the type. Heights
    // of 420 to 980 m at 100 m give a = 4 and b = 10.
    const auto a = sheet::roundHalfEven<std::int16_t>(
        std::floor(sheet::parseLeadingNumber(s.minHeightText) / v));
    const auto b = sheet::roundHalfEven<std::int16_t>(
        std::floor(sheet::parseLeadingNumber(s.maxHeightText) / v) + 1);
    // Layer 0 has entry 2, and the 14 entries 2 to 15 repeat. Layer 42, for example, starts at 44
    // and comes down through 30 and 16 to 2.
    int c = a + 2;
    while (c > 15) {
        c -= 14;
    }
    sheet::CellGrid<std::int16_t, 211> layerColour;
    for (int k = a; k <= b; ++k) {
        for (int i = 1; i <= 200; ++i) {
            for (int j = 1; j <= 200; ++j) {
                int e = s.elevation.at(i, j);
                // Entry 1 is kept for negative heights, outside the repeating run. Other cells
                // match a layer from its lower bound up to, but not including, the next: at 100 m,
                // 99 is in layer 0 and 100 in layer 1.
                if (e < 0) {
                    layerColour.set(i, j, 1);
                } else if (k * v <= e && e < (k + 1) * v) {
                    layerColour.set(i, j, static_cast<std::int16_t>(c));
                }
            }
        }
        if (++c > 15) {
            c = 2;
        }
    }
    return layerColour;
}

// `before` with every map cell painted in its swept layer colour.
ui::Canvas sweptPicture(ui::Canvas before, const viewer::ViewerState& s) {
    // A cell is a block of 2 by 2 pixels, so the 200 by 200 cells cover pixels 0 to 399 each way.
    // What `before` holds beyond them stays, so comparing whole canvases also catches stray
    // drawing there.
    const auto layerColour = sweptLayerColours(s);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            ui::Rgb colour = paletteColour(layerColour.at(i, j));
            for (auto [x, y] : {std::pair{2 * i - 2, 2 * j - 2},
                                {2 * i - 1, 2 * j - 2},
                                {2 * i - 2, 2 * j - 1},
                                {2 * i - 1, 2 * j - 1}}) {
                before.setPixel(x, y, colour);
            }
        }
    }
    return before;
}

}  // namespace

TEST(ModelSheets, LayerColoursAndSheetCount) {
    struct Case {
        const char* name;
        int interval;
        int background;
        int backgroundEntry;
        std::vector<Cell> cells;
        const char* legend;
    };
    // The legend counts layers from the lowest to the highest, empty ones included: 420 to 980 m
    // at 100 m is layers 4 to 9, so 6 sheets. The entry is the layer plus 2, wrapped after 15: 139
    // m at 10 m is layer 13, entry 15, and 140 m is entry 2 again.
    const Case cases[] = {
        {"0 to 934 m",
         100,
         50,
         2,
         {{10, 10, 0, 2},
          {20, 20, 99, 2},
          {30, 30, 100, 3},
          {40, 40, 199, 3},
          {50, 50, 900, 11},
          {60, 60, 934, 11},
          {70, 70, -1, 1}},
         "100ｍ間隔10枚必要です"},
        {"420 to 980 m, data everywhere",
         100,
         420,
         6,
         {{10, 10, 499, 6}, {20, 20, 500, 7}, {30, 30, 980, 11}},
         "100ｍ間隔6枚必要です"},
        {"no data at all", 100, -1, 1, {}, "100ｍ間隔1枚必要です"},
        {"layers 0 and 14 alike",
         10,
         0,
         2,
         {{10, 10, 10, 3}, {20, 20, 139, 15}, {30, 30, 140, 2}, {40, 40, 150, 3}},
         "10ｍ間隔16枚必要です"},
        {"one cell at 0 m counts every layer from 0 m up",
         100,
         1000,
         12,
         {{10, 10, 0, 2}},
         "100ｍ間隔11枚必要です"},
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer.open(elevationSheet(sheetWith(c.background, c.cells))
                        .writeTo(fixture::freshFolder("s") / "523877.mem"));
        drawModel(viewer, c.interval);
        EXPECT_EQ(viewer.window.text("Text2"), c.legend) << c.name;
        int wrong = 0;
        for (int i = 1; i <= 200; ++i) {
            for (int j = 1; j <= 200; ++j) {
                int entry = c.backgroundEntry;
                // The last match wins here but the first in sheetWith, so a case must not list a
                // cell twice.
                for (const Cell& cell : c.cells) {
                    if (cell.column == i && cell.row == j)
                        entry = cell.entry;
                }
                // `wrong` rises only on a mismatch, and reporting stops after three cells per
                // case.
                if (cellColour(viewer.form.map(), i, j) != paletteColour(entry) && ++wrong <= 3) {
                    ADD_FAILURE() << c.name << ": cell " << i << ", " << j;
                }
            }
        }
    }
}

TEST(ModelSheets, StatusProgressAndWhatLiesBesideTheMap) {
    ViewerHarness viewer;
    viewer.open(kSamples / "5238" / "523877.mem");
    // Column 402 lies right of the cells, which end at 399, so this mark survives only if the draw
    // leaves that part alone.
    viewer.form.map().setPixel(402, 10, ui::kBlack);
    // Emptied so that the 200 values counted below come from the draw alone.
    viewer.window.progressValues.clear();
    drawModel(viewer, 100);
    EXPECT_EQ(viewer.window.text("Text1"), "御殿場");
    EXPECT_FALSE(viewer.window.busy);
    EXPECT_EQ(viewer.window.progressMaximum, 200);
    // ASSERT rather than EXPECT, since back() on an empty list is undefined.
    ASSERT_EQ(viewer.window.progressValues.size(), 200u);
    EXPECT_EQ(viewer.window.progressValues.back(), 200);
    EXPECT_FALSE(viewer.window.visible("ProgressBar1"));
    EXPECT_EQ(viewer.form.map().pixel(402, 10), ui::kBlack);  // the map is not cleared first
    EXPECT_EQ(viewer.form.map().pixel(340, 402), ui::kBlack);
}

// The drawing finds each cell's layer directly; it must paint exactly what one sweep per layer
// paints, on real terrain, on the sea and no-data cells of the samples, and on the steepest range
// at the finest interval.
TEST(ModelSheets, SameAsOneSweepPerLayer) {
    struct Case {
        const char* name;
        std::filesystem::path sheet;
        std::vector<int> intervals;
    };
    const auto folder = fixture::freshFolder("sweep");
    const Case cases[] = {
        {"cone", kSamples / "5238" / "523877.mem", {10, 40, 150, 400}},
        {"ridge with no data", kSamples / "5338" / "533807.mem", {10, 100}},
        {"coast", kSamples / "5239" / "523960.mem", {20}},
        {"0 to 3776 m", elevationSheet(fixture::summitRamp).writeTo(folder / "a.mem"), {10, 300}},
        {"420 to 980 m",
         elevationSheet(sheetWith(420, {{200, 200, 980, 0}})).writeTo(folder / "b.mem"),
         {10, 60}},
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer.open(c.sheet);
        for (int interval : c.intervals) {
            // Copied before each draw, as one viewer serves all intervals of a case and later
            // pictures go over earlier ones.
            const ui::Canvas before = viewer.form.map();
            drawModel(viewer, interval);
            EXPECT_EQ(viewer.form.map(), sweptPicture(before, viewer.form.state()))
                << c.name << " at " << interval;
        }
    }
}
