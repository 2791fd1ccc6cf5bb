/*
 * Drives the viewer's section tool and section window with scripted mouse events and button
 * clicks, then reads the result from the viewer's state and, pixel by pixel, from the pictures. A
 * drag on the map leaves a line there and opens Form2, which draws a bar two pixels wide for each
 * cell sampled along the line. The expected pixels follow from the ground risingGround lays: at 25
 * m a pixel, column 50 is 1250 m and its bar 50 pixels high, reaching up to y 200 from the
 * baseline at 250. The map's line is drawn by inversion, so drawing it again takes it away.
 */
#include <gtest/gtest.h>

#include "sheet/ModelPalette.h"
#include "support/MouseScript.h"

using fixture::drag;
using fixture::ViewerHarness;

namespace {

// Magenta is the colour of the bars, cyan that of cells without data, and blue that of the
// baseline.
const ui::Rgb kCyan = sheet::paletteColour(3);
const ui::Rgb kMagenta = sheet::paletteColour(5);
const ui::Rgb kBlue = ui::rgb(0, 0, 255);

// Ground rising 25 m a column, so that at 1:1 a bar is as many pixels high as its column number.
void risingGround(viewer::ViewerState& s) {
    // The sheet's cells are numbered from 1, so column 0 is left alone and reads as 0. The highest
    // value, 25 × 200 = 5000, fits the 16-bit cell.
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.elevation.set(i, j, static_cast<std::int16_t>(25 * i));
        }
    }
}

// Highest pixel of a picture column that is not white, or -1.
int topOfColumn(const ui::Canvas& picture, int x) {
    // y grows downwards, so the first hit is the highest. The baseline counts too: a column
    // without a bar gives 250, and only past the baseline's end does -1 come back.
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.pixel(x, y) != ui::kWhite) {
            return y;
        }
    }
    return -1;
}

// Fits the ordinary viewer's picture, with its baseline at y 250 from x 0 to 450 inclusive. The
// enlarged viewer's baseline is at 400.
bool onlyTheBaseline(const ui::Canvas& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            bool baseline = y == 250 && x <= 450;
            if (picture.pixel(x, y) != (baseline ? kBlue : ui::kWhite)) {
                return false;
            }
        }
    }
    return true;
}

// The map is taken by value, so the caller's copy stays as it was and calls can be nested to
// expect several lines. Inverting matters where lines cross or lie on drawn ground, as there the
// result depends on what was beneath.
ui::Canvas withLine(ui::Canvas map, int x1, int y1, int x2, int y2) {
    map.setDrawMode(ui::DrawMode::invert);
    map.drawLine(x1, y1, x2, y2);
    return map;
}

}  // namespace

TEST(SectionTool, TheCommandPromptsAndTheRubberBandFollowsOnlyTheLeftButton) {
    ViewerHarness viewer;
    const ui::Canvas before = viewer.form.map();
    viewer.form.profileClick();
    EXPECT_EQ(viewer.form.state().mouseTool, viewer::kSectionTool);
    EXPECT_TRUE(viewer.window.visible("Text12"));
    EXPECT_EQ(viewer.window.text("Text12"), "マウスをドラッグして断面の始点・終点を決定");

    // The first argument is the mouse button, 1 being the left. The press alone already draws a
    // line of a single point, and each move with that button replaces the line before it, so the
    // map holds just one. Moves with 2 or 3 change nothing.
    viewer.form.picture1MouseDown(1, 10, 10);
    EXPECT_EQ(viewer.form.map(), withLine(before, 10, 10, 10, 10));
    viewer.form.picture1MouseMove(1, 50, 10);
    viewer.form.picture1MouseMove(2, 90, 30);
    viewer.form.picture1MouseMove(3, 90, 50);
    EXPECT_EQ(viewer.form.map(), withLine(before, 10, 10, 50, 10));
    viewer.form.picture1MouseMove(1, -20, 450);  // clamped to (0, 400)
    EXPECT_EQ(viewer.form.map(), withLine(before, 10, 10, 0, 400));
    EXPECT_EQ(viewer.form.state().bandEndX, 0);
    EXPECT_EQ(viewer.form.state().bandEndY, 400);

    viewer.form.picture1MouseUp(1, -20, 450);
    EXPECT_FALSE(viewer.window.visible("Text12"));
    EXPECT_EQ(viewer.form.map(), withLine(before, 10, 10, 0, 400));
}

TEST(SectionWindow, SampleCountsAlongTheLine) {
    struct Case {
        const char* name;
        float x1, y1, x2, y2;
        int halfDx, halfDy, samples;
    };
    // A pixel distance is halved to cells, and the count is the length in cells: corner to corner
    // is √(200² + 200²) = 282.8, so 283. The halves keep their sign when dragging backwards, while
    // the count stays positive. Even a click without samples shows the window.
    const Case cases[] = {
        {"a click", 100, 100, 100, 100, 0, 0, 0},
        {"less than two pixels", 100, 100, 101, 101, 0, 0, 0},
        {"one sample", 100, 100, 102, 100, 1, 0, 1},
        {"along a row", 0, 100, 400, 100, 200, 0, 200},
        {"corner to corner", 0, 0, 400, 400, 200, 200, 283},
        {"backwards up a column", 100, 390, 100, 10, 0, -190, 190},
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer.form.profileClick();
        drag(viewer, c.x1, c.y1, c.x2, c.y2);
        const viewer::ViewerState& s = viewer.form.state();
        EXPECT_EQ(s.halfDx, c.halfDx) << c.name;
        EXPECT_EQ(s.halfDy, c.halfDy) << c.name;
        EXPECT_EQ(s.sampleCount, c.samples) << c.name;
        EXPECT_EQ(viewer.window.window("Form2").timesShown, 1) << c.name;
        EXPECT_EQ(viewer.window.text("Form2.Text1"), "鉛直水平比= 1") << c.name;
    }
}

TEST(SectionWindow, AClickShowsTextWindowAndBaselineOnly) {
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    viewer.form.profileClick();
    // A drag of 0.4 pixel is still a click: it covers no cell, so no bar may appear although the
    // ground there is 1250 m high.
    drag(viewer, 100, 100, 100.4f, 100);
    ASSERT_NE(viewer.form.sectionPicture(), nullptr);
    EXPECT_TRUE(onlyTheBaseline(*viewer.form.sectionPicture()));
    EXPECT_TRUE(viewer.window.window("Form2").open);
}

TEST(SectionWindow, TheEnlargedSheetViewerUsesItsOwnScaleAndBaseline) {
    ViewerHarness viewer(viewer::tolmar2Params);
    risingGround(viewer.form.state());
    viewer.form.profileClick();
    drag(viewer, 100, 100, 102, 100);  // 1250 m at 5 m a pixel
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    EXPECT_EQ(picture.height(), 409);
    // 1250 m at 5 m a pixel is 250 pixels, and the bar stands on the baseline at 400, so its top
    // is at 150.
    EXPECT_EQ(topOfColumn(picture, 1), 150);
    EXPECT_EQ(picture.pixel(0, 400), kBlue);
}

TEST(SectionWindow, OneSampleIsOneBarWithoutOutline) {
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    viewer.form.profileClick();
    drag(viewer, 100, 100, 102, 100);  // column 50: 1250 m, 50 pixels
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    for (int x : {1, 2}) {
        // The bar fills rows 200 to 249, and on row 250 the baseline stays visible. Columns 0 and
        // 3, on either side, show the baseline alone, which fixes the bar's width at two pixels.
        EXPECT_EQ(topOfColumn(picture, x), 200);
        EXPECT_EQ(picture.pixel(x, 200), kMagenta);
        EXPECT_EQ(picture.pixel(x, 249), kMagenta);
        EXPECT_EQ(picture.pixel(x, 250), kBlue);
    }
    EXPECT_EQ(topOfColumn(picture, 0), 250);
    EXPECT_EQ(topOfColumn(picture, 3), 250);
}

TEST(SectionWindow, ARowFromEdgeToEdgeDrawsBarsFromPixel1To400) {
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    viewer.form.profileClick();
    drag(viewer, 0, 100, 400, 100);
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    // Sample i reads column i (column 0 lies outside the sheet and reads 0); its bar stands on
    // pixels 2i + 1 and 2i + 2 and, with the outline over it, reaches 250 - i.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(topOfColumn(picture, 2 * i + 1), 250 - i) << i;
        EXPECT_EQ(viewer.form.state().sectionHeights[i], 25 * i) << i;
    }
    // Sample 100 is 2500 m, a bar 100 pixels high from y 150 down, so y 200 is halfway up and
    // shows the fill, not the outline along the top.
    EXPECT_EQ(picture.pixel(2 * 100 + 1, 250 - 50), kMagenta);
    for (int x = 401; x < picture.width(); ++x) {
        EXPECT_EQ(topOfColumn(picture, x), x <= 450 ? 250 : -1) << x;
    }
}

TEST(SectionWindow, CornerToCornerRunsOffThePictureAndTheBaselineEndsAt450) {
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    viewer.form.profileClick();
    drag(viewer, 0, 0, 400, 400);
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    // The last visible pixel column, 488, belongs to sample 243, which reads column 172.
    EXPECT_EQ(topOfColumn(picture, 487), 250 - 172);
    EXPECT_EQ(picture.pixel(450, 250), kBlue);
    // Bars reach down to row 250 as well, where the baseline covers them up to x 450; one pixel
    // further the bar's own colour shows. The last sample is off the picture, yet its height is
    // still kept.
    EXPECT_EQ(picture.pixel(451, 250), kMagenta);
    EXPECT_EQ(viewer.form.state().sectionHeights[282], 25 * 199);
}

TEST(SectionWindow, ExaggerationScalesTheBarsAndOneToOneRestores) {
    struct Step {
        bool exaggerate;  // "強調", otherwise "等倍"
        const char* text;
        float metresPerPixel;
        int top;  // of the 500 m bar (column 20)
    };
    // The steps run on one viewer, each from the scale the last one left. Every exaggeration adds
    // 0.5 and divides the 25 m a pixel by the new ratio: at 2.5 a pixel is 10 m, the 500 m bar is
    // 50 pixels and its top is 200. After the return to 1 the count starts over, so the last step
    // gives 1.5, not 3.
    const Step steps[] = {
        {true, "鉛直水平比= 1.5", 25 / 1.5f, 220}, {true, "鉛直水平比= 2", 12.5f, 210},
        {true, "鉛直水平比= 2.5", 10, 200},        {false, "鉛直水平比= 1", 25, 230},
        {true, "鉛直水平比= 1.5", 25 / 1.5f, 220},
    };
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    viewer.form.profileClick();
    drag(viewer, 40, 100, 44, 100);  // columns 20 and 21
    EXPECT_EQ(topOfColumn(*viewer.form.sectionPicture(), 1), 230);
    for (const Step& step : steps) {
        if (step.exaggerate) {
            viewer.form.form2Command3Click();
        } else {
            viewer.form.form2Command1Click();
        }
        EXPECT_EQ(viewer.window.text("Form2.Text1"), step.text);
        EXPECT_FLOAT_EQ(viewer.form.state().metresPerPixel, step.metresPerPixel);
        // The picture is cleared first: nothing of the previous scale remains above the bar.
        EXPECT_EQ(topOfColumn(*viewer.form.sectionPicture(), 1), step.top) << step.text;
    }
}

TEST(SectionWindow, BarsMillionsOfPixelsHighAreClippedToThePicture) {
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    viewer.form.state().exaggeration = 1e6f;
    viewer.form.profileClick();
    drag(viewer, 0, 0, 400, 400);
    viewer.form.form2Command3Click();  // 25 m in 1 / 40000 pixel: 200 million pixels a metre
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    EXPECT_EQ(viewer.window.text("Form2.Text1"), "鉛直水平比= 1000000.5");
    // The first bar, on pixels 1 and 2, belongs to column 0 with height 0, so the check starts at
    // 3. From there each bar must fill its column right up to the top row.
    for (int x = 3; x < picture.width(); ++x) {
        EXPECT_EQ(topOfColumn(picture, x), 0) << x;
    }
    EXPECT_EQ(picture.pixel(100, 0), kMagenta);
}

TEST(SectionWindow, CancelEmptiesThePictureAndRemovesTheLineOnce) {
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    const ui::Canvas before = viewer.form.map();
    viewer.form.profileClick();
    drag(viewer, 20, 30, 300, 250);
    viewer.form.form2Command2Click();
    // Inverting the same line again brings back the pixels beneath it. The picture loses its
    // baseline as well as its bars, but the window stays open.
    EXPECT_EQ(viewer.form.map(), before);
    EXPECT_EQ(*viewer.form.sectionPicture(), ui::Canvas(489, 257, ui::kWhite));
    EXPECT_TRUE(viewer.window.window("Form2").open);
    // A second cancel finds nothing left to remove.
    viewer.form.form2Command2Click();
    EXPECT_EQ(viewer.form.map(), before);
}

TEST(SectionWindow, OnlyTheLatestLineIsRemovedAndAnotherButtonDoesNotMoveIt) {
    ViewerHarness viewer;
    const ui::Canvas before = viewer.form.map();
    viewer.form.profileClick();
    drag(viewer, 20, 30, 300, 250);
    drag(viewer, 50, 300, 350, 20);
    // A right-button click draws nothing but computes its own section.
    viewer.form.picture1MouseDown(2, 100, 100);
    viewer.form.picture1MouseUp(2, 140, 100);
    EXPECT_EQ(viewer.form.state().sampleCount, 20);
    EXPECT_EQ(viewer.form.map(), withLine(withLine(before, 20, 30, 300, 250), 50, 300, 350, 20));
    // Both drags have left a line on the map, but only the last one is remembered. The
    // right-button click in between must not replace it, or cancel would invert a line that was
    // never drawn and leave the real one standing.
    viewer.form.form2Command2Click();
    EXPECT_EQ(viewer.form.map(), withLine(before, 20, 30, 300, 250));
}

TEST(SectionWindow, CancelRemovesTheLineWhateverModeAPlanCommandLeft) {
    ViewerHarness viewer;
    const ui::Canvas before = viewer.form.map();
    viewer.form.profileClick();
    drag(viewer, 20, 30, 300, 250);
    viewer.form.modelClick();  // leaves the map in copyPen until its drawing starts
    // Removing the line works only by inversion, so cancel must switch to that mode itself and not
    // trust the one it finds, then hand copyPen back to the waiting drawing.
    viewer.form.form2Command2Click();
    EXPECT_EQ(viewer.form.map(), before);
    EXPECT_EQ(viewer.form.map().drawMode(), ui::DrawMode::copyPen);
}

TEST(SectionWindow, ClosingDiscardsTheWindowAndTheNextSectionMakesANewOne) {
    ViewerHarness viewer;
    risingGround(viewer.form.state());
    viewer.form.profileClick();
    drag(viewer, 0, 100, 400, 100);
    viewer.form.form2Command3Click();
    viewer.form.form2Closed();
    EXPECT_EQ(viewer.form.sectionPicture(), nullptr);

    // The section tool is still chosen after the first drag, so this one needs no new command. At
    // 1.5 the 1250 m bar is 50 × 1.5 = 75 pixels high.
    drag(viewer, 100, 100, 102, 100);
    ASSERT_NE(viewer.form.sectionPicture(), nullptr);
    EXPECT_EQ(viewer.window.window("Form2").timesShown, 3);
    // The scale survives the window; only the new bar is on the new picture.
    EXPECT_EQ(viewer.window.text("Form2.Text1"), "鉛直水平比= 1.5");
    EXPECT_EQ(topOfColumn(*viewer.form.sectionPicture(), 1), 250 - 75);
    EXPECT_EQ(topOfColumn(*viewer.form.sectionPicture(), 3), 250);
}

TEST(SectionWindow, ACellWithoutDataIsACyanBoxBelowTheBaseline) {
    ViewerHarness viewer;
    // The drag starts at pixel 100,100, which is this cell. Its height is kept as 0, not as the
    // no-data mark, so it cannot pass for a real depth.
    viewer.form.state().elevation.set(50, 50, sheet::kNoData);
    viewer.form.state().metresPerPixel = 0.5f;  // the box reaches two pixels below
    viewer.form.profileClick();
    drag(viewer, 100, 100, 102, 100);
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    EXPECT_EQ(viewer.form.state().sectionHeights[0], 0);
    EXPECT_EQ(picture.pixel(1, 250), kBlue);
    // The box lies on rows 251 and 252, just under the baseline, which is not painted over. At 25
    // m a pixel a box this shallow would be too small to see, hence the finer scale.
    EXPECT_EQ(picture.pixel(1, 251), kCyan);
    EXPECT_EQ(picture.pixel(2, 252), kCyan);
    EXPECT_EQ(picture.pixel(1, 253), ui::kWhite);
}
