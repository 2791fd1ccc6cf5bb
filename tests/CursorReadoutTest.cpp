/*
 * Sends mouse moves, presses and releases to the form and reads the position, coordinates and
 * elevation back from its text boxes. A sheet whose heights encode column and last row shows which
 * cell a pixel was taken for. The picture is 400 pixels wide and high, two to a cell, with y
 * running down from the north edge.
 */
#include <gtest/gtest.h>

#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

using fixture::ViewerHarness;

namespace {

// Each cell tells its column by its elevation (7 m a column), and the last row is 1 m higher.
fixture::SheetBuilder codedSheet() {
    fixture::SheetBuilder builder;  // 523877: 35°15'–35°20' N, 138°52'30"–139°00' E
    builder.field = [](int column, int row) {
        return fixture::tenths((column * 7 + (row == 200 ? 1 : 0)) * 10);
    };
    return builder;
}

}  // namespace

TEST(CursorReadout, MovesShowPositionAndElevation) {
    struct Case {
        float x, y;
        const char* longitude;
        const char* latitude;
        const char* xText;
        const char* yText;
        const char* elevation;
    };
    // The cell is x / 2 + 1 rounded with halves to even: x = 1 gives 1.5, column 2, 14 m; x = 3
    // gives 2.5, also column 2; x = 399 gives 200.5, column 200, and with row 200 1401 m. Pixel
    // 400 falls on column 201, off the sheet, and reads 0m. A pixel is 450 / 400 = 1.125 seconds
    // of longitude and 300 / 400 = 0.75 of latitude, and positions outside are held to 0 to 400.
    const Case cases[] = {
        {0, 0, "東経　138゜52' 30\"", "北緯　 35゜20' 0\"", "X=0", "Y=0", "7m"},
        {-5, 420, "東経　138゜52' 30\"", "北緯　 35゜15' 0\"", "X=0", "Y=400", "0m"},
        {1, 3, "東経　138゜52' 31\"", "北緯　 35゜19' 58\"", "X=1", "Y=3", "14m"},  // 1.125 s
        {3, 1, "東経　138゜52' 33\"", "北緯　 35゜19' 59\"", "X=3", "Y=1", "14m"},
        {4, 4, "東経　138゜52' 34\"", "北緯　 35゜19' 57\"", "X=4", "Y=4", "21m"},
        {399, 399, "東経　138゜59' 59\"", "北緯　 35゜15' 1\"", "X=399", "Y=399", "1401m"},
        {400, 10, "東経　139゜0' 0\"", "北緯　 35゜19' 52\"", "X=400", "Y=10", "0m"},
        {123.5f, 7, "東経　138゜54' 49\"", "北緯　 35゜19' 55\"", "X=123.5", "Y=7", "441m"},
    };
    ViewerHarness viewer;
    viewer.open(codedSheet().writeTo(fixture::freshFolder("s") / "523877.mem"));
    for (const Case& c : cases) {
        viewer.form.picture1MouseMove(0, c.x, c.y);
        EXPECT_EQ(viewer.window.text("Text8"), c.longitude) << c.x << "," << c.y;
        EXPECT_EQ(viewer.window.text("Text9"), c.latitude) << c.x << "," << c.y;
        EXPECT_EQ(viewer.window.text("Text5"), c.xText);
        EXPECT_EQ(viewer.window.text("Text6"), c.yText);
        EXPECT_EQ(viewer.window.text("Text7"), c.elevation) << c.x << "," << c.y;
    }
}

TEST(CursorReadout, BeforeAnyLoadEverythingReadsZero) {
    ViewerHarness viewer;
    viewer.form.picture1MouseMove(0, 200, 200);
    EXPECT_EQ(viewer.window.text("Text8"), "東経　0゜0' 0\"");
    EXPECT_EQ(viewer.window.text("Text9"), "北緯　 0゜0' 0\"");
    EXPECT_EQ(viewer.window.text("Text7"), "0m");
}

TEST(CursorReadout, DegreesMinutesSeconds) {
    // The argument is the whole angle in seconds, and minutes and seconds are not padded with
    // zeros.
    EXPECT_EQ(viewer::dmsText(140 * 3600), "140゜0' 0\"");
    EXPECT_EQ(viewer::dmsText(139 * 3600 + 30 * 60 + 45), "139゜30' 45\"");
    EXPECT_EQ(viewer::dmsText(59), "0゜0' 59\"");
}

TEST(CursorReadout, PressesAndReleasesAreRecordedAndShownBare) {
    ViewerHarness viewer;
    // A press is stored in whole pixels within the picture, 122.5 as 122 and -3 as 0, whereas a
    // move shows its fraction and an X= or Y= before it.
    viewer.form.picture1MouseDown(2, 122.5f, -3);
    EXPECT_EQ(viewer.form.state().pressX, 122);
    EXPECT_EQ(viewer.form.state().pressY, 0);
    EXPECT_EQ(viewer.window.text("Text5"), "122");
    EXPECT_EQ(viewer.window.text("Text6"), "0");
    EXPECT_EQ(viewer.form.map().drawMode(), ui::DrawMode::invert);
    viewer.form.picture1MouseMove(1, 124, 0);
    EXPECT_EQ(viewer.window.text("Text5"), "X=124");
    viewer.form.picture1MouseUp(1, 401, 401.5f);
    EXPECT_EQ(viewer.form.state().releaseX, 400);
    EXPECT_EQ(viewer.form.state().releaseY, 400);
    EXPECT_EQ(viewer.window.text("Text6"), "400");
}
