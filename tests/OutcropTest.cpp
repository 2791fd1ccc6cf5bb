/*
 * Plays the outcrop tool through a scripted viewer window and checks what comes of it: prompts and
 * stages, the wording of the dip, the plane's heights and the cells the trace inverts. A test
 * sends the clicks one by one, or lets fixture::tracePlane set a plane from click points or from a
 * reference, a dip in degrees and a dip azimuth in radians. Results are read from ViewerState and
 * from pixels; cells count from 1 to 200 each way, two pixels a side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geology/AttitudeNotation.h"
#include "sheet/ModelPalette.h"
#include "support/MouseScript.h"
#include "support/PlanDrawing.h"
#include "viewer/OutcropGeometry.h"
#include "wording/Translation.h"

using fixture::PlaneClicks;
using fixture::ViewerHarness;

namespace {

// XOR with white flips each colour bit: a plain face-coloured pixel has this colour after one
// inversion, and a second would restore it.
const ui::Rgb kInvertedFace = ui::kFaceColour ^ 0xFFFFFFu;

void fillGround(viewer::ViewerState& s, std::int16_t metres) {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.elevation.set(i, j, metres);
        }
    }
}

// The trace inverts the box (2i - 1, 2j - 1)-(2i, 2j) of cell (i, j).
bool cellInverted(const ui::Canvas& map, int i, int j) {
    return fixture::toolBoxIs(map, i, j, kInvertedFace);
}

int invertedCells(const ui::Canvas& map) {
    int count = 0;
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            count += cellInverted(map, i, j);
        }
    }
    return count;
}

}  // namespace

TEST(OutcropTool, TheFourStagesPromptShowAndTrace) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    const ui::ScriptedWindow& w = viewer.window;
    viewer.form.outcorpClick();
    EXPECT_EQ(s.mouseTool, viewer::kOutcropTool);
    EXPECT_EQ(w.text("Text12"), "マウスをドラッグして基準点を選んでください");
    EXPECT_TRUE(w.visible("Text12"));

    fixture::drag(viewer, 100, 100, 120, 100);
    EXPECT_EQ(s.refX, 120);
    EXPECT_EQ(s.refY, 100);
    EXPECT_EQ(s.outcropStage, 2);

    struct Strike {
        float x, y;
        const char* text;
    };
    // Angles run clockwise from north with y growing downwards: (150, 90) is 30 right of and 10
    // above the reference, so atan(30 / 10) is 71.57°, shown cut to 71, not rounded to 72. The
    // fourth point is the reference itself, which gives no direction; it expects the text of the
    // row before, so keep it after a 45° row.
    const Strike strikes[] = {{160, 100, "EW"},
                              {120, 40, "NS"},
                              {150, 70, "N45ﾟE"},
                              {120, 100, "N45ﾟE"},
                              {150, 90, "N71ﾟE"}};
    for (const Strike& strike : strikes) {
        viewer.form.picture1MouseMove(0, strike.x, strike.y);
        EXPECT_EQ(w.text("Text10"), strike.text) << strike.x << "," << strike.y;
    }
    EXPECT_EQ(w.text("Text12"), "マウスを移動させて走向を決めてからクリック");
    EXPECT_TRUE(w.visible("Text10"));
    // The strike line's 18 pixels split along the axes, 17.08 and 5.69, are rounded to the nearest
    // pixel, unlike the angle in the text.
    EXPECT_EQ(s.strikeDx, 17);  // 18 sin(atan 3)
    EXPECT_EQ(s.strikeDy, 6);

    viewer.form.picture1MouseDown(2, 150, 90);  // any button fixes the strike
    EXPECT_EQ(w.text("Text12"), "傾斜方向をクリックしてください");
    EXPECT_EQ(s.outcropStage, 3);
    viewer.form.picture1MouseUp(2, 150, 90);
    EXPECT_EQ(s.outcropStage, 3);
    viewer.form.picture1MouseDown(1, 120, 150);  // due south of the reference
    EXPECT_EQ(s.clickAzimuth, 3.1415);
    // The dip is square to the strike on the clicked side: 71.6° + 90° = 161.6° is 18.4° from the
    // click due south, while the opposite direction, 341.6°, is far from it. The right angle is
    // 1.57075, half of 3.1415, so the expected sum uses that too.
    EXPECT_DOUBLE_EQ(s.dipAzimuth, std::atan(3.0) + 1.57075);
    EXPECT_EQ(s.outcropStage, 4);
    viewer.form.picture1MouseUp(1, 120, 150);
    EXPECT_EQ(s.outcropStage, 5);

    viewer.form.picture1MouseDown(1, 120, 95);
    viewer.form.picture1MouseMove(1, 120, 80);
    EXPECT_TRUE(w.visible("Text11"));
    EXPECT_EQ(w.text("Text11"), "30");
    EXPECT_EQ(w.text("Text12"), "マウスの左ボタンを押しながら上下して傾斜角を決定");
    viewer.form.picture1MouseMove(2, 120, 130);  // the right button does not set the dip
    EXPECT_EQ(s.dipAngle, 30);
    // The release comes at another height than the last left-button move, yet the dip stays at the
    // 30 set by that move.
    viewer.form.picture1MouseUp(1, 120, 130);
    EXPECT_EQ(w.text("Text11"), "30ﾟS");
    EXPECT_FALSE(w.visible("Text12"));
    EXPECT_TRUE(w.visible("Command1"));
    EXPECT_EQ(s.outcropStage, 6);

    viewer.form.command1Click();
    EXPECT_EQ(w.text("Text10"), "strike");
    EXPECT_EQ(w.text("Text11"), "dip");
    for (const char* hidden : {"Text10", "Text11", "Command1"}) {
        EXPECT_FALSE(w.visible(hidden)) << hidden;
    }
    EXPECT_EQ(s.planeHeights, viewer::CellDoubles());
    EXPECT_EQ(s.outcropStage, 6);
    EXPECT_EQ(s.mouseTool, viewer::kOutcropTool);
}

TEST(OutcropTool, ALevelPlaneShowsHorizontalAndItsMarkPointsAwayFromTheDip) {
    ViewerHarness viewer;
    fillGround(viewer.form.state(), sheet::kNoData);  // no cell is inverted: the figures alone
    const ui::Canvas before = viewer.form.map();
    viewer.form.outcorpClick();
    // Strike north-south, dip to the east; level.
    fixture::tracePlane(viewer, {200, 200, 200, 150, 260, 200, 40});
    EXPECT_EQ(viewer.window.text("Text11"), "水平");
    const ui::Canvas& map = viewer.form.map();
    EXPECT_NE(map.pixel(205, 200), before.pixel(205, 200));  // dip tick, 8 pixels east
    EXPECT_NE(map.pixel(190, 200), before.pixel(190, 200));  // mark, 15 pixels west
    EXPECT_EQ(map.pixel(180, 200), before.pixel(180, 200));
    EXPECT_NE(map.pixel(200, 190), before.pixel(200, 190));  // strike line, 18 each way
    EXPECT_EQ(map.pixel(200, 180), before.pixel(200, 180));
}

// The dip box speaks the reader's language; the trace's attributes, which files take, keep the
// word as the programs write it.
TEST(OutcropTool, ALevelPlaneIsShownTranslatedAndKeptForFilesAsWritten) {
    wording::install([](const char*, const char* source) {
        return std::string(std::string(source) == geology::kLevelDip ? "Level" : source);
    });
    ViewerHarness viewer;
    viewer.form.outcorpClick();
    fixture::tracePlane(viewer, {200, 200, 200, 150, 260, 200, 40});
    const std::string shown = viewer.window.text("Text11");
    const std::string kept = viewer.form.traceAttributes().dip;
    // The translation is installed outside the viewer and would outlast this test, so both texts
    // are copied first and it is taken out before they are compared.
    wording::install(nullptr);
    EXPECT_EQ(shown, "Level");
    EXPECT_EQ(kept, "水平");
}

TEST(OutcropTrace, ALevelPlaneInvertsGroundAsHighAsTheReferenceCell) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.elevation.set(i, j, (i + j) % 2 ? 101 : 99);
        }
    }
    s.elevation.set(50, 50, 100);
    // As high as the nominal plane too, but away from the reference, where the plane may stray
    // from 100 by a fraction; the loop below passes over such cells and no outcome is asserted for
    // this one.
    s.elevation.set(51, 50, 100);
    fixture::tracePlane(viewer, 100, 100, 0, 2.0);
    EXPECT_EQ(s.refHeight, 100);
    // The cosine of dip 0 is taken as the sine of 1.57075, a little short of half pi, so it must
    // be compared with that same expression and not with 1.
    EXPECT_EQ(s.cosDipFactor, std::sin(1.57075));
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            EXPECT_NEAR(s.planeHeights.at(i, j), 100, 0.5);
            if (s.elevation.at(i, j) != 100) {
                ASSERT_EQ(cellInverted(viewer.form.map(), i, j), s.elevation.at(i, j) == 101)
                    << i << "," << j;
            }
        }
    }
    EXPECT_TRUE(cellInverted(viewer.form.map(), 50, 50));  // exactly on the plane
    EXPECT_EQ(viewer.form.map().pixel(0, 0), ui::kFaceColour);
    EXPECT_EQ(viewer.form.map().pixel(400, 398), kInvertedFace);  // cell (200, 199), 101 m
}

TEST(OutcropTrace, AVerticalPlaneInvertsTheDipSideOfTheStrikeLineButNoCellWithoutData) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    fillGround(s, 10);
    s.elevation.set(120, 30, sheet::kNoData);
    fixture::tracePlane(viewer, 100, 100, 90, 1.57075);  // dips east through column 50
    EXPECT_EQ(s.cosDipFactor, 0.001);
    const ui::Canvas& map = viewer.form.map();
    for (int j = 1; j <= 200; j += 7) {
        EXPECT_FALSE(cellInverted(map, 49, j)) << j;
        EXPECT_TRUE(cellInverted(map, 50, j)) << j;
        EXPECT_TRUE(cellInverted(map, 200, j)) << j;
    }
    EXPECT_FALSE(cellInverted(map, 120, 30));
    // Columns 50 to 200 are 151, times 200 rows, less the one cell without data: 30199.
    EXPECT_EQ(invertedCells(map), 151 * 200 - 1);
}

TEST(OutcropTrace, TheReferenceCellHasNoOneAddedAndMayLieOffTheSheet) {
    struct Case {
        int refX, refY;
        double height;
    };
    // Halves go to the even neighbour: 1 / 2 = 0.5 gives 0, while 3 / 2 = 1.5 and 5 / 2 = 2.5 both
    // give 2. With heights of 10i + j, cell (2, 2) holds 22 and the cells around it hold other
    // figures.
    const Case cases[] = {
        {0, 0, 0},     // column and row 0, outside the sheet
        {1, 1, 0},     // a half rounds to 0
        {2, 2, 11},    // cell (1, 1)
        {3, 5, 22},    // 1.5 and 2.5 both round to 2
        {80, 60, -1},  // cell (40, 30), without data
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer::ViewerState& s = viewer.form.state();
        for (int i = 1; i <= 200; ++i) {
            for (int j = 1; j <= 200; ++j) {
                s.elevation.set(i, j, static_cast<std::int16_t>(10 * i + j));
            }
        }
        s.elevation.set(40, 30, sheet::kNoData);
        fixture::tracePlane(viewer, c.refX, c.refY, 0, 1.0);
        EXPECT_EQ(s.refHeight, c.height) << c.refX << "," << c.refY;
    }
}

TEST(OutcropTrace, SectionsColourGroundBelowThePlaneCyanAndAboveItMagenta) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    fillGround(s, 500);  // bars 20 pixels high
    // The plane's height is 500 - 50 × (column - 100): 750, 250 and -250 m at columns 95, 105 and
    // 115.
    fixture::tracePlane(viewer, 200, 100, 45,
                        1.57075);  // falls 50 m a column eastwards from column 100
    viewer.form.profileClick();
    fixture::drag(viewer, 190, 100, 232, 100);  // columns 95 to 115
    ASSERT_EQ(s.sampleCount, 21);
    // A reference to the live picture, since the last two checks read it again after the redraw.
    // Sample k, from 0, stands at x = 2k + 1, so columns 95, 105 and 115 are at 1, 21 and 41.
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    const ui::Rgb cyan = sheet::paletteColour(3), magenta = sheet::paletteColour(5);
    // Column 95: plane at 750 m, above the ground.
    EXPECT_EQ(picture.pixel(1, 240), cyan);
    EXPECT_EQ(picture.pixel(1, 233), cyan);
    // Column 105: plane at 250 m, half way up.
    EXPECT_EQ(picture.pixel(21, 245), cyan);
    EXPECT_EQ(picture.pixel(21, 235), magenta);
    // Column 115: plane below sea level, drawn at 0 m; the plane itself keeps its height.
    EXPECT_EQ(picture.pixel(41, 245), magenta);
    EXPECT_LT(s.planeHeights.at(115, 50), 0);

    // Once the plane is cleared, the redrawn section is magenta even where the ground had lain
    // below the plane.
    viewer.form.command1Click();
    viewer.form.form2Command1Click();
    EXPECT_EQ(picture.pixel(1, 240), magenta);
    EXPECT_EQ(picture.pixel(21, 245), magenta);
}
