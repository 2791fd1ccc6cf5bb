/*
 * Opens elevation sheets in a ViewerHarness, sends the form's contour click through drawAtInterval
 * and reads the picture back cell by cell or pixel by pixel. A cell's band is its elevation
 * divided by the interval, and the expected colours come from comparing bands of neighbouring
 * cells. Small made-up sheets pin the rule at single cells and at the sheet's borders, a sample
 * sheet applies it to all 200 x 200 cells, and the rest checks the texts, the progress bar, the
 * scale bar and redrawing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/ElevationSheet.h"
#include "support/PlanDrawing.h"
#include "support/ViewerHarness.h"

using fixture::cellColour;
using fixture::drawAtInterval;
using fixture::elevationSheet;
using fixture::ViewerHarness;

namespace {

const std::filesystem::path kSamples = TOLMAR_SAMPLES;

void drawContours(ViewerHarness& viewer, int interval) {
    drawAtInterval(viewer, &viewer::Form1::contourClick, interval);
}

// One cell differs from all the others.
std::function<int(int, int)> oneCell(int column, int row, int cell, int others) {
    // Captured by copy, because the returned function is called after these parameters have gone.
    return [=](int i, int j) { return i == column && j == row ? cell : others; };
}

}  // namespace

TEST(ContourMap, CellsAreBlackWhereTheirBandIsAboveANeighbours) {
    struct Case {
        const char* name;
        std::function<int(int, int)> metres;
        std::function<bool(int, int)> black;
    };
    const auto at = [](int column, int row) {
        return [=](int i, int j) { return i == column && j == row; };
    };
    // At 40 m, 39 / 40 is band 0 while 40 and 79 are both band 1, so only column 101 turns black.
    // The higher cell of a pair is the black one, hence four black cells around a single low one.
    // In the first row and column some comparisons are not made: a low cell at 1, 100 blackens 2,
    // 100 but not 1, 99 or 1, 101, and a corner cell blackens nothing.
    const Case cases[] = {
        {"39 m against 40 m, then 40 m against 79 m",
         [](int i, int) { return i <= 100   ? 39
                                 : i <= 150 ? 40
                                            : 79; },
         [](int i, int j) { return i == 101 && j >= 2; }},
        {"single high cell", oneCell(50, 60, 100, 0), at(50, 60)},
        {"single low cell", oneCell(50, 60, 0, 100),
         [](int i, int j) {
             return (i == 50 && (j == 59 || j == 61)) || (j == 60 && (i == 49 || i == 51));
         }},
        {"no data in the east", [](int i, int) { return i > 150 ? -1 : 0; },
         [](int i, int j) { return i == 150 && j >= 2; }},
        {"no data in the north", [](int, int j) { return j <= 5 ? -1 : 0; },
         [](int i, int j) { return j == 6 && i >= 2; }},
        {"high cell in the first column", oneCell(1, 100, 100, 0), at(1, 100)},
        {"low cell in the first column", oneCell(1, 100, 0, 100), at(2, 100)},
        {"high cell in the first row", oneCell(100, 1, 100, 0), at(100, 1)},
        {"low cell in the first row", oneCell(100, 1, 0, 100), at(100, 2)},
        {"high corner cell", oneCell(1, 1, 100, 0), [](int, int) { return false; }},
        {"low corner cell", oneCell(1, 1, 0, 100), [](int, int) { return false; }},
        {"no data at all", [](int, int) { return -1; }, [](int, int) { return false; }},
    };
    for (const Case& c : cases) {
        // A viewer of its own for each case, so that no picture or state carries over from the
        // case before.
        ViewerHarness viewer;
        viewer.open(elevationSheet(c.metres).writeTo(fixture::freshFolder("s") / "523877.mem"));
        drawContours(viewer, 40);
        int wrong = 0;
        for (int i = 1; i <= 200; ++i) {
            for (int j = 1; j <= 200; ++j) {
                ui::Rgb expected = c.black(i, j) ? ui::kBlack : ui::kWhite;
                // The count goes up only on a mismatch, and at most three cells a case are
                // reported, so a wholly wrong picture does not flood the log.
                if (cellColour(viewer.form.map(), i, j) != expected && ++wrong <= 3) {
                    ADD_FAILURE() << c.name << ": cell " << i << ", " << j;
                }
            }
        }
    }
}

// The same rule as a cell's comparisons with its neighbours, on a real sheet with a strip
// without data.
TEST(ContourMap, SampleSheetFollowsTheNeighbourRule) {
    ViewerHarness viewer;
    viewer.open(kSamples / "5338" / "533807.mem");
    drawContours(viewer, 20);
    const viewer::ViewerState& s = viewer.form.state();
    // The sign is tested before dividing, since -1 / 20 is 0 in C++ and would put cells without
    // data into the band of 0 to 19 m, losing the contour along the strip.
    auto band = [&s](int i, int j) {
        int e = s.elevation.at(i, j);
        return e < 0 ? -1 : e / 20;
    };
    int blackCells = 0;
    int wrong = 0;
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            // Comparisons along a column need i >= 2 and those along a row need j >= 2, which is
            // more than staying on the sheet asks for. The first column is thus compared only
            // eastwards and the first row only southwards, and cell 1, 1 with nothing, as in the
            // corner cases above.
            bool above = (i >= 2 && j >= 2 && band(i, j) > band(i, j - 1)) ||
                         (i >= 2 && j <= 199 && band(i, j) > band(i, j + 1)) ||
                         (i >= 2 && j >= 2 && band(i, j) > band(i - 1, j)) ||
                         (i <= 199 && j >= 2 && band(i, j) > band(i + 1, j));
            blackCells += above;
            ui::Rgb expected = above ? ui::kBlack : ui::kWhite;
            if (cellColour(viewer.form.map(), i, j) != expected && ++wrong <= 3) {
                ADD_FAILURE() << "cell " << i << ", " << j;
            }
            EXPECT_EQ(s.contourLevel.at(i, j), band(i, j));
        }
    }
    EXPECT_GT(blackCells, 1000);               // the sheet has contours to show
    EXPECT_EQ(s.contourLevel.at(150, 3), -1);  // in the strip without data
}

TEST(ContourMap, LegendProgressAndScaleBar) {
    ViewerHarness viewer;
    viewer.open(kSamples / "5238" / "523877.mem");
    for (auto [interval, legend] :
         {std::pair{40, "等高線間隔   40m"}, {150, "等高線間隔   150m"}}) {
        // Emptied before each drawing, so that the size of 200 below counts the steps of one
        // drawing.
        viewer.window.progressValues.clear();
        drawContours(viewer, interval);
        EXPECT_EQ(viewer.window.text("Text2"), legend);
        EXPECT_EQ(viewer.window.text("Text1"), "御殿場");
        EXPECT_FALSE(viewer.window.busy);
        EXPECT_EQ(viewer.window.progressMaximum, 200);
        // Stops the test here on a mismatch, as front and back of an empty vector are undefined.
        ASSERT_EQ(viewer.window.progressValues.size(), 200u);
        EXPECT_EQ(viewer.window.progressValues.front(), 1);
        EXPECT_EQ(viewer.window.progressValues.back(), 200);
        EXPECT_FALSE(viewer.window.visible("ProgressBar1"));
    }
    const ui::Canvas& map = viewer.form.map();
    for (auto [x, y] : {std::pair{300, 412}, {380, 412}, {300, 402}, {320, 406}, {340, 402}}) {
        EXPECT_EQ(map.pixel(x, y), ui::kBlack) << x << ", " << y;
    }
    // Both points lie one pixel above the bar's drawing: the mark at x = 320 begins at 406, lower
    // than those at 300 and 340, and nothing stands over the line at 412 at x = 310.
    EXPECT_EQ(map.pixel(320, 405), ui::kFaceColour);
    EXPECT_EQ(map.pixel(310, 411), ui::kFaceColour);
}

// The map is cleared first: whatever the tools or an earlier drawing left, on the map or beside
// it, is gone, and the picture depends on the sheet and the interval alone.
TEST(ContourMap, DrawingAgainGivesTheSamePicture) {
    ViewerHarness viewer;
    viewer.open(kSamples / "5238" / "523877.mem");
    drawContours(viewer, 20);
    const ui::Canvas first = viewer.form.map();

    // Left set on purpose: a second drawing that did not choose its own draw mode would come out
    // inverted.
    viewer.form.map().setDrawMode(ui::DrawMode::invert);
    viewer.form.map().drawLine(0, 0, 405, 421);
    viewer.form.map().drawBox(10, 390, 404, 420);
    viewer.form.drowClick();
    viewer.form.form3OkClick();
    // Without a visible change here, the equality after redrawing would prove nothing.
    ASSERT_NE(viewer.form.map(), first);
    drawContours(viewer, 20);
    EXPECT_EQ(viewer.form.map(), first);
    EXPECT_EQ(viewer.form.map().pixel(404, 420), ui::kFaceColour);
}
