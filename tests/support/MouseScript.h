#pragma once

#include "ViewerHarness.h"

namespace fixture {

// A left-button drag on the map, as the window delivers it: press, two moves, release.
inline void drag(ViewerHarness& viewer, float x1, float y1, float x2, float y2) {
    viewer.form.picture1MouseDown(1, x1, y1);
    viewer.form.picture1MouseMove(1, (x1 + x2) / 2, (y1 + y2) / 2);
    viewer.form.picture1MouseMove(1, x2, y2);
    viewer.form.picture1MouseUp(1, x2, y2);
}

// Where the user clicks to define a plane with the outcrop tool, once it is chosen.
struct PlaneClicks {
    float refX, refY;        // the reference point, dragged to from 10 pixels to its left
    float strikeX, strikeY;  // the point the strike line is turned to, then clicked
    float dipX, dipY;        // the dip-direction click
    float dipRow;            // the row the dip is dragged to (50 level, 140 vertical)
};

// The four stages, each from where the one before left the tool.
inline void chooseReference(ViewerHarness& viewer, const PlaneClicks& c) {
    drag(viewer, c.refX - 10, c.refY, c.refX, c.refY);
}

inline void fixStrike(ViewerHarness& viewer, const PlaneClicks& c) {
    viewer.form.picture1MouseMove(0, (c.refX + c.strikeX) / 2, (c.refY + c.strikeY) / 2);
    viewer.form.picture1MouseMove(0, c.strikeX, c.strikeY);
    viewer.form.picture1MouseDown(1, c.strikeX, c.strikeY);
    viewer.form.picture1MouseUp(1, c.strikeX, c.strikeY);
}

inline void clickDipDirection(ViewerHarness& viewer, const PlaneClicks& c) {
    viewer.form.picture1MouseMove(0, c.dipX, c.dipY);
    viewer.form.picture1MouseDown(1, c.dipX, c.dipY);
    viewer.form.picture1MouseUp(1, c.dipX, c.dipY);
}

inline void dragDipAndTrace(ViewerHarness& viewer, const PlaneClicks& c) {
    drag(viewer, c.dipX, 95, c.dipX, c.dipRow);
}

inline void tracePlane(ViewerHarness& viewer, const PlaneClicks& c) {
    chooseReference(viewer, c);
    fixStrike(viewer, c);
    clickDipDirection(viewer, c);
    dragDipAndTrace(viewer, c);
}

}  // namespace fixture
