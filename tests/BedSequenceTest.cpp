#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "geology/AttitudeNotation.h"
#include "maps/BedColours.h"
#include "sheet/ModelPalette.h"
#include "support/MouseScript.h"
#include "support/PlanDrawing.h"
#include "viewer/OutcropGeometry.h"

using fixture::ViewerHarness;

namespace {

constexpr double kRadian = std::numbers::pi / 180;

// Lays a sequence through the menu entry, as typed into its dialog.
void layBeds(ViewerHarness& viewer, const char* thicknesses, bool upward) {
    viewer.window.inputAnswers.push_back(thicknesses);
    viewer.window.messageAnswers.push_back(upward ? ui::kYes : ui::kNo);
    viewer.form.bedsClick();
}

void groundRisingEast(viewer::ViewerState& s, int base, int metresPerColumn) {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.elevation.set(i, j, static_cast<std::int16_t>(base + metresPerColumn * i));
        }
    }
}

bool cellIs(const ui::Canvas& map, int i, int j, ui::Rgb colour) {
    return fixture::toolBoxIs(map, i, j, colour);
}

}  // namespace

// Ground rising 5 m a column eastward, a plane striking north and dipping 20 degrees east
// through column 100: ground minus plane grows by 5 + 50 tan 20 a column, and the beds cross it
// as straight north-south bands, each (5 + 50 tan 20) cos 20 metres of thickness a column wide.
TEST(BedSequenceMap, BandsOnATiltedSheetAreStraightAndAsWideAsThicknessAndDipGive) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    groundRisingEast(s, 200, 5);
    fixture::tracePlane(viewer, 200, 100, 20, geology::kQuarterTurn);
    const ui::Canvas traced = viewer.form.map();
    layBeds(viewer, "100, 150, 200", true);

    const double perColumn = (5 + 50 * std::tan(20 * kRadian)) * std::cos(20 * kRadian);
    const double faces[] = {0, 100, 250, 450};
    const ui::Canvas& map = viewer.form.map();
    int widths[3] = {};
    for (int i = 1; i <= 200; ++i) {
        // Independently: the normal distance of column i's ground from the plane.
        const double distance = (i - 100) * perColumn;
        std::optional<int> expected;
        bool nearFace = false;
        for (int k = 0; k < 3; ++k) {
            if (distance >= faces[k] && distance < faces[k + 1]) {
                expected = k + 1;
            }
        }
        for (double face : faces) {
            nearFace = nearFace || std::abs(distance - face) < perColumn;
        }
        for (int j = 1; j <= 200; ++j) {
            ASSERT_EQ(viewer.form.bedOfCell(i, j), expected) << i << "," << j;
            if (!nearFace) {
                ASSERT_TRUE(expected ? cellIs(map, i, j, maps::bedColour(*expected))
                                     : cellIs(map, i, j, traced.pixel(2 * i, 2 * j)))
                    << i << "," << j;
            }
        }
        if (expected) {
            ++widths[*expected - 1];
        }
    }
    for (int k = 0; k < 3; ++k) {
        const double columns = (faces[k + 1] - faces[k]) / perColumn;
        EXPECT_LE(std::abs(widths[k] - columns), 1) << "bed " << k + 1;
    }
    // Each face is drawn as a line between the bands, on every row.
    for (int j = 1; j <= 200; j += 13) {
        int black = 0;
        for (int x = 190; x <= 260; ++x) {
            black += map.pixel(x, 2 * j) == ui::kBlack;
        }
        EXPECT_EQ(black, 4) << j;
    }
}

TEST(BedSequenceMap, LevelAndVerticalPlanesAndBedsBeyondTheGround) {
    struct Case {
        const char* name;
        int metresPerColumn;  // ground rising east from 200 m
        int dip;
        bool upward;
        // The bed of columns 99 to 104.
        std::optional<int> beds[6];
    };
    const std::optional<int> none;
    const Case cases[] = {
        // Level through column 100's 700 m: beds are the ground between contours.
        {"level", 10, 0, true, {none, 1, 1, 2, 2, 2}},
        {"level downward", 10, 0, false, {1, none, none, none, none, none}},
        // Vertical, dipping east: thickness is distance east of the strike line.
        {"vertical", 10, 90, true, {none, 1, 2, 3, none, none}},
        // Level through a spike or a pit of a level sheet: the sequence lies wholly above the
        // ground, or wholly below it.
        {"above the ground", 0, 0, true, {none, none, none, none, none, none}},
        {"below the ground", 0, 0, false, {none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer::ViewerState& s = viewer.form.state();
        groundRisingEast(s, 200, c.metresPerColumn);
        if (c.metresPerColumn == 0) {
            s.elevation.set(100, 50, c.upward ? 400 : 50);
        }
        fixture::tracePlane(viewer, 200, 100, c.dip, geology::kQuarterTurn);
        const ui::Canvas traced = viewer.form.map();
        layBeds(viewer, "20, 35, 50", c.upward);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(viewer.form.bedOfCell(99 + k, 77), c.beds[k]) << c.name << " " << 99 + k;
        }
        if (std::string(c.name) == "below the ground") {
            EXPECT_TRUE(viewer.form.map() == traced);
        }
    }
}

// On 10 m cells the same sequence on a vertical plane spans five times the columns.
TEST(BedSequenceMap, BedsAreMeasuredInTheSheetsOwnCells) {
    ViewerHarness viewer(viewer::tolmar2Params);
    viewer::ViewerState& s = viewer.form.state();
    groundRisingEast(s, 200, 1);
    fixture::tracePlane(viewer, 200, 100, 90, geology::kQuarterTurn);
    layBeds(viewer, "20, 35, 50", true);
    const std::optional<int> beds[] = {std::nullopt, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, std::nullopt};
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(viewer.form.bedOfCell(99 + k, 77), beds[k]) << 99 + k;
    }
}

TEST(BedSequenceMap, CancelsRestoreTheMapPixelForPixel) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    groundRisingEast(s, 100, 3);
    const ui::Canvas untouched = viewer.form.map();
    viewer.form.outcorpClick();
    fixture::tracePlane(viewer, {150, 260, 150, 210, 210, 260, 85});  // 35 degrees east
    const ui::Canvas traced = viewer.form.map();
    layBeds(viewer, "20, 35, 50", true);
    ASSERT_FALSE(viewer.form.map() == traced);
    // A second sequence replaces the first; a wrong text changes nothing.
    layBeds(viewer, "10 10", false);
    viewer.window.inputAnswers.push_back("20, -5");
    viewer.form.bedsClick();
    EXPECT_EQ(viewer.window.messages.back().text,
              "層厚は正の数(m)をコンマで区切って入力してください: 20, -5");
    EXPECT_EQ(viewer.form.beds().sequence().thicknesses, (std::vector<double>{10, 10}));

    viewer.form.command1Click();  // the sequence goes, the plane stays
    EXPECT_TRUE(viewer.form.map() == traced);
    EXPECT_TRUE(s.planeInUse);
    viewer.form.command1Click();
    EXPECT_TRUE(viewer.form.map() == untouched);
}

// A section draws a plane below the sea at 0 m in its own picture only: beds laid after it lie
// on the plane as traced, not on faces along the old section line.
TEST(BedSequenceSection, ASectionLeavesThePlaneAsTraced) {
    auto layAfter = [](bool sectionFirst) {
        auto viewer = std::make_unique<ViewerHarness>();
        // Level ground at 50 m; the plane falls 18 m a column eastward from column 100, so that
        // east of column 108 it lies more than the sequence's 105 m below the ground.
        groundRisingEast(viewer->form.state(), 50, 0);
        fixture::tracePlane(*viewer, 200, 100, 20, geology::kQuarterTurn);
        if (sectionFirst) {
            viewer->form.profileClick();
            fixture::drag(*viewer, 230, 20, 390, 380);  // where the plane lies below the sea
            viewer->form.form2Command2Click();          // the line goes from the map again
        }
        layBeds(*viewer, "20, 35, 50", true);
        return viewer->form.map();
    };
    EXPECT_TRUE(layAfter(true) == layAfter(false));
}

// Where the plane lies below the sea the bars stand on 0 m, but the beds in them lie on the
// plane as traced, as their faces and the map's beds do: not on the 0 m the bars start from.
TEST(BedSequenceSection, BedsOverAPlaneBelowTheSeaLieOnThePlane) {
    ViewerHarness viewer;
    groundRisingEast(viewer.form.state(), 500, 0);
    fixture::tracePlane(viewer, 200, 100, 45, geology::kQuarterTurn);  // 50 m a column lower
    layBeds(viewer, "100", true);  // 141.4 m of height above the plane
    viewer.form.profileClick();
    fixture::drag(viewer, 190, 100, 232, 100);  // columns 95 to 115
    // Column 112: the plane at -100 m, the bed up to 41.4 m, the ground above it to 500 m.
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    EXPECT_EQ(picture.pixel(35, 249), maps::bedColour(1));       // 25 m
    EXPECT_EQ(picture.pixel(35, 245), sheet::paletteColour(5));  // 125 m
    EXPECT_EQ(viewer.form.bedOfCell(112, 50), std::nullopt);     // its ground lies above the bed
}

TEST(BedSequenceSection, BarsTakeTheColourOfTheirBedAndTheTextShowsTheApparentDip) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    groundRisingEast(s, 500, 0);  // bars 20 pixels high
    fixture::tracePlane(viewer, 200, 100, 45,
                        geology::kQuarterTurn);  // falls 50 m a column east of column 100
    layBeds(viewer, "100", true);                // 100 / cos 45 = 141.4 m of height above the plane
    viewer.form.profileClick();
    fixture::drag(viewer, 190, 100, 232, 100);  // columns 95 to 115, along the dip
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    const ui::Rgb cyan = sheet::paletteColour(3), magenta = sheet::paletteColour(5);
    // Column 105: the plane at 250 m, the bed up to 391 m, the ground above it to 500 m.
    EXPECT_EQ(picture.pixel(21, 245), cyan);                // 125 m
    EXPECT_EQ(picture.pixel(21, 238), maps::bedColour(1));  // 300 m
    EXPECT_EQ(picture.pixel(21, 232), magenta);             // 450 m
    EXPECT_EQ(viewer.window.text("Form2.Text2"), "視傾斜45ﾟ");
    EXPECT_TRUE(viewer.window.visible("Form2.Text2"));
    // The faces cross the bars as lines: the plane's at column 105 lies at 250 m, pixel 240.
    EXPECT_EQ(picture.pixel(22, 240), ui::kBlack);

    // Along the strike the plane shows level. Without the sequence the window is as it always
    // was for the plane: no such text, bars split in two colours; and so without a plane.
    viewer.form.form2Command2Click();
    viewer.form.profileClick();
    fixture::drag(viewer, 200, 60, 200, 140);
    EXPECT_EQ(viewer.window.text("Form2.Text2"), "視傾斜0ﾟ");
    viewer.form.command1Click();
    viewer.form.form2Command2Click();
    viewer.form.profileClick();
    fixture::drag(viewer, 190, 100, 232, 100);
    EXPECT_FALSE(viewer.window.visible("Form2.Text2"));
    EXPECT_EQ(viewer.form.sectionPicture()->pixel(21, 238), magenta);
    EXPECT_EQ(viewer.form.sectionPicture()->pixel(21, 245), cyan);
    viewer.form.command1Click();
    viewer.form.form2Command1Click();
    EXPECT_FALSE(viewer.window.visible("Form2.Text2"));
    EXPECT_EQ(viewer.form.sectionPicture()->pixel(21, 245), magenta);
}
