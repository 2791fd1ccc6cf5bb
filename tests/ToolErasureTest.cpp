/*
 * Plays mouse scripts of the section and outcrop tools against a real sheet and checks that their
 * cancels restore the map pixel for pixel. The tools draw by inverting pixels, so a figure
 * disappears only when exactly the same pixels are inverted a second time; a missed, extra or
 * repeated inversion leaves a mark. Each case pairs a script that draws with one that erases, and
 * the canvas is copied before the first and compared after the second. The last test covers the
 * opposite situation, where a new plan drawing has already painted over the figures and a cancel
 * must leave the map untouched.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/MouseScript.h"

using namespace fixture;

namespace {

using Script = std::function<void(ViewerHarness&)>;

// The half-pixel coordinates make rounding matter: drawing and erasing have to settle on the same
// whole pixels, or a line is left one pixel out.
const PlaneClicks kDipping{150.5f, 150.5f, 190.5f, 120, 200, 220.5f, 80};
const PlaneClicks kLevel{300, 80, 300, 30, 250, 80, 40};
const PlaneClicks kVertical{60, 300, 20, 340, 100, 350, 140};

// The two cancels are plain functions so that many cases can share them as a Script. The section
// is cancelled from its own window, the plane from a button on the main one.
void sectionCancel(ViewerHarness& v) {
    v.form.form2Command2Click();
}
void outcropCancel(ViewerHarness& v) {
    v.form.command1Click();
}

}  // namespace

// Whatever the tools draw on the map, their own erasures take it off again pixel for pixel.
TEST(ToolErasure, TheMapOfARealSheetIsRestoredExactly) {
    struct Case {
        const char* name;
        Script draw;   // leaves figures on the map
        Script erase;  // ends with the tools' erasures
    };
    const Case cases[] = {
        {"section drag, cancel",
         [](ViewerHarness& v) {
             v.form.profileClick();
             drag(v, 30, 40, 350.5f, 377.5f);
         },
         sectionCancel},
        {"section off the map edges",
         [](ViewerHarness& v) {
             // The drag leaves the 400-pixel map on different sides, first at the left and bottom,
             // then at the right and top. Each intermediate line has to be clipped the same way
             // when it is taken off as when it was drawn.
             v.form.profileClick();
             v.form.picture1MouseDown(1, 200, 200);
             v.form.picture1MouseMove(1, -30, 500);
             v.form.picture1MouseMove(1, 450, -10);
             v.form.picture1MouseUp(1, 450, -10);
         },
         sectionCancel},
        {"section rescaled, a right click, two cancels",
         [](ViewerHarness& v) {
             v.form.profileClick();
             drag(v, 0, 0, 400, 400);
             // Pressing the section window's buttons redraws the section at another scale, and the
             // right click that follows is not a new section drag. Neither may disturb what the
             // cancel needs to know about the line on the map.
             v.form.form2Command3Click();
             v.form.form2Command3Click();
             v.form.form2Command1Click();
             v.form.picture1MouseDown(2, 100, 100);
             v.form.picture1MouseUp(2, 200, 250);
         },
         [](ViewerHarness& v) {
             sectionCancel(v);
             // The first cancel has already removed the line. If the second inverted it again, the
             // line would come back.
             sectionCancel(v);
         }},
        {"section with a second button pressed during the drag",
         [](ViewerHarness& v) {
             v.form.profileClick();
             // The right button goes down and up at other positions while the left one is still
             // held, and the left drag then carries on to its own release. The line erased must be
             // the one last drawn, wherever the right button was.
             v.form.picture1MouseDown(1, 10, 10);
             v.form.picture1MouseMove(1, 50, 60);
             v.form.picture1MouseDown(2, 80, 80);
             v.form.picture1MouseUp(2, 80, 90);
             v.form.picture1MouseMove(1, 100, 120);
             v.form.picture1MouseUp(1, 100, 120);
         },
         sectionCancel},
        {"section, then a plan command before the cancel",
         [](ViewerHarness& v) {
             v.form.profileClick();
             drag(v, 30, 40, 350, 377);
             // Opens the interval dialog without drawing a plan, but leaves the canvas in copy-pen
             // mode. The cancel must therefore select inversion itself instead of relying on the
             // mode the tool left behind.
             v.form.modelClick();
         },
         sectionCancel},
        {"dipping plane, cancel",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             tracePlane(v, kDipping);
         },
         outcropCancel},
        {"level plane, cancel",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             tracePlane(v, kLevel);
         },
         outcropCancel},
        {"vertical plane, cancel",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             tracePlane(v, kVertical);
         },
         outcropCancel},
        {"strike fixed without turning it",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             chooseReference(v, kDipping);
             // Press and release fall on the reference point with no move between them, so the
             // strike line has no length and there is no drag step to draw or erase.
             v.form.picture1MouseDown(1, kDipping.refX, kDipping.refY);
             v.form.picture1MouseUp(1, kDipping.refX, kDipping.refY);
             clickDipDirection(v, kDipping);
             dragDipAndTrace(v, kDipping);
         },
         outcropCancel},
        {"plane, then a plan command before the cancel",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             tracePlane(v, kDipping);
             v.form.modelClick();
         },
         outcropCancel},
        {"cancel of a plane after the tool has started on the next",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             tracePlane(v, kDipping);
             // The tool is chosen again while the first plane is still traced, so the map carries
             // that plane and the start of the next one together. The move with button 0 is the
             // pointer passing over the map with nothing pressed.
             v.form.outcorpClick();
             chooseReference(v, kLevel);
             v.form.picture1MouseMove(0, 330, 50);
         },
         [](ViewerHarness& v) {
             outcropCancel(v);
             // Resumes the second plane where the draw script left it, with no new reference
             // chosen after the first cancel. The last cancel then has to take off what these
             // steps add.
             fixStrike(v, kLevel);
             clickDipDirection(v, kLevel);
             dragDipAndTrace(v, kLevel);
             outcropCancel(v);
         }},
        {"outcrop with a second button pressed during the drags",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             v.form.picture1MouseDown(1, 100, 100);
             v.form.picture1MouseDown(2, 120, 110);
             // In a move the first argument is the sum of the buttons held, so 3 means both left
             // and right.
             v.form.picture1MouseMove(3, 125, 110);
             v.form.picture1MouseUp(2, 130, 110);
             v.form.picture1MouseMove(1, 135, 112);
             v.form.picture1MouseUp(1, 135, 112);
             // The point passed on, (130, 110), is where the right button was released, not (135,
             // 112), where the left one came up afterwards.
             fixStrike(v, {130, 110, 170, 90, 0, 0, 0});
             clickDipDirection(v, {130, 110, 0, 0, 170, 170, 0});
             v.form.picture1MouseDown(1, 170, 95);
             v.form.picture1MouseMove(1, 170, 100);
             v.form.picture1MouseDown(2, 170, 100);
             v.form.picture1MouseMove(3, 170, 100);
             v.form.picture1MouseUp(2, 170, 100);
             v.form.picture1MouseMove(1, 170, 110);
             v.form.picture1MouseUp(1, 170, 110);
         },
         outcropCancel},
        {"section and plane interleaved, cancelled in turn",
         [](ViewerHarness& v) {
             v.form.profileClick();
             drag(v, 10, 390, 390, 10);
             v.form.outcorpClick();
             tracePlane(v, kDipping);
         },
         [](ViewerHarness& v) {
             // The section goes first although the plane was drawn over it. Inversions can be
             // undone in any order, so pixels where the two figures cross still come out right.
             sectionCancel(v);
             outcropCancel(v);
         }},
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer.open(TOLMAR_SAMPLES "/5238/523877.mem");
        const ui::Canvas before = viewer.form.map();
        c.draw(viewer);
        // Guards against an empty pass: a script that drew nothing would satisfy the comparison
        // after the erasure without testing it.
        EXPECT_FALSE(viewer.form.map() == before) << c.name << ": nothing drawn";
        c.erase(viewer);
        EXPECT_TRUE(viewer.form.map() == before) << c.name;
    }
}

// A plan drawing paints over the figures; a cancel afterwards must not invert the new map.
TEST(ToolErasure, ACancelAfterARedrawLeavesTheNewMapAlone) {
    const struct {
        const char* name;
        Script draw;
        Script erase;
    } cases[] = {
        {"section line",
         [](ViewerHarness& v) {
             v.form.profileClick();
             drag(v, 30, 40, 350, 377);
         },
         sectionCancel},
        {"traced plane",
         [](ViewerHarness& v) {
             v.form.outcorpClick();
             tracePlane(v, kDipping);
         },
         outcropCancel},
    };
    for (const auto& c : cases) {
        ViewerHarness viewer;
        viewer.open(TOLMAR_SAMPLES "/5238/523877.mem");
        c.draw(viewer);
        viewer.form.contourClick();
        viewer.form.form3OkClick();
        // Copied after the redraw and before the cancel, because the new drawing, not the map as
        // loaded, is what must survive.
        const ui::Canvas redrawn = viewer.form.map();
        c.erase(viewer);
        EXPECT_TRUE(viewer.form.map() == redrawn) << c.name;
    }
    // The plane outlives the picture of its trace: sections still colour by it until its cancel.
    ViewerHarness viewer;
    viewer.open(TOLMAR_SAMPLES "/5238/523877.mem");
    viewer.form.outcorpClick();
    tracePlane(viewer, kDipping);
    viewer.form.drowClick();
    viewer.form.form3OkClick();
    // A height other than 0 means the plane is still in the state, although the redraw has painted
    // over its trace. The cancel below sets it back to 0 and so ends the plane itself, not just
    // its picture.
    EXPECT_NE(viewer.form.state().planeHeights.at(100, 100), 0.0);
    outcropCancel(viewer);
    EXPECT_EQ(viewer.form.state().planeHeights.at(100, 100), 0.0);
}
