#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/MouseScript.h"
#include "support/PlanDrawing.h"

using fixture::ViewerHarness;
namespace fs = std::filesystem;

namespace {

void fillGround(viewer::ViewerState& s, std::int16_t metres) {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.elevation.set(i, j, metres);
        }
    }
}

void click(ViewerHarness& viewer, float x, float y, const char* elevation) {
    viewer.window.inputAnswers.push_back(elevation);
    viewer.form.picture1MouseDown(1, x, y);
    viewer.form.picture1MouseUp(1, x, y);
}

}  // namespace

// Cells (50, 50), (150, 50) and (50, 150), 5 km apart: the ground's 500 m at the first, and the
// other two stated 5000 tan(30) / sqrt(2) = 2041.2 m lower, so the contact falls equally east
// and south: it dips 30 degrees to the south-east and strikes N45E.
TEST(ThreePointTool, ThePlaneThroughThreeClicksIsTracedAsTheOutcropToolTracesIt) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    fillGround(s, 500);
    const ui::Canvas untouched = viewer.form.map();
    viewer.form.threePointClick();
    EXPECT_EQ(viewer.window.text("Text12"), "面上の1点目をクリックしてください");
    const std::string lower =
        std::to_string(500 - 5000 * std::tan(30 * std::numbers::pi / 180) / std::sqrt(2.0));
    click(viewer, 100, 100, "");
    EXPECT_EQ(viewer.window.text("Text12"), "面上の2点目をクリックしてください");
    click(viewer, 300, 100, lower.c_str());
    click(viewer, 100, 300, lower.c_str());
    EXPECT_EQ(viewer.window.text("Text10"), "N45ﾟE");
    EXPECT_EQ(viewer.window.text("Text11"), "30ﾟE");
    EXPECT_EQ(s.dipAngle, 30);
    EXPECT_TRUE(s.planeTraced);

    // The outcrop tool, given the same plane at the same point, leaves the same map.
    ViewerHarness tool;
    fillGround(tool.form.state(), 500);
    tool.form.outcorpClick();
    fixture::tracePlane(tool, {100, 100, 140, 60, 140, 140, 80});
    EXPECT_EQ(tool.window.text("Text10"), "N45ﾟE");
    EXPECT_EQ(tool.form.state().dipAzimuth, s.dipAzimuth);
    EXPECT_TRUE(tool.form.map() == viewer.form.map());

    viewer.form.command1Click();
    EXPECT_TRUE(viewer.form.map() == untouched);
}

TEST(ThreePointTool, PointsThatFixNoPlaneOrHaveNoElevationAreRefused) {
    ViewerHarness viewer;
    viewer::ViewerState& s = viewer.form.state();
    fillGround(s, 500);
    s.elevation.set(100, 100, sheet::kNoData);
    const ui::Canvas untouched = viewer.form.map();
    viewer.form.threePointClick();

    click(viewer, 200, 200, "");  // no data there and none stated
    EXPECT_EQ(viewer.window.messages.back().text,
              "データのない点です。標高を入力するか、別の点を選んでください");
    click(viewer, 200, 200, "12x");
    EXPECT_EQ(viewer.window.messages.back().text, "標高は数値(m)で入力してください: 12x");
    EXPECT_EQ(viewer.form.threePoint().clickCount(), 0);
    EXPECT_TRUE(viewer.form.map() == untouched);

    // On one line, whatever their elevations; then coincident.
    for (auto [x3, y3] : {std::pair{300, 300}, std::pair{100, 100}}) {
        click(viewer, 100, 100, "");
        click(viewer, 200, 200, "400");
        click(viewer, x3, y3, "");
        EXPECT_EQ(viewer.window.messages.back().text,
                  "3点が重なっているか一直線上にあるため、面が決まりません");
        EXPECT_FALSE(s.planeTraced);
        EXPECT_TRUE(viewer.form.map() == untouched);
    }
}

// A plan drawing paints over the crosses of the clicks so far: the tool starts again rather
// than invert them back onto the new drawing.
TEST(ThreePointTool, APlanDrawingStartsTheClicksAgain) {
    ViewerHarness viewer;
    viewer.open(fs::path(TOLMAR_SAMPLES) / "5238/523877.mem");
    viewer.form.threePointClick();
    click(viewer, 100, 100, "");
    fixture::drawAtInterval(viewer, &viewer::Form1::drowClick, 4);
    const ui::Canvas drawn = viewer.form.map();
    click(viewer, 300, 120, "");
    click(viewer, 150, 300, "");
    EXPECT_FALSE(viewer.form.state().planeTraced);
    click(viewer, 100, 100, "");
    EXPECT_TRUE(viewer.form.state().planeTraced);
    viewer.form.command1Click();
    EXPECT_TRUE(viewer.form.map() == drawn);
}

// Another tool, or the same one chosen again, takes the crosses of unfinished clicks away.
TEST(ThreePointTool, ChoosingAToolAgainRemovesTheCrossesOfUnfinishedClicks) {
    for (void (viewer::Form1::*tool)() :
         {&viewer::Form1::threePointClick, &viewer::Form1::outcorpClick,
          &viewer::Form1::profileClick}) {
        ViewerHarness viewer;
        fillGround(viewer.form.state(), 500);
        const ui::Canvas untouched = viewer.form.map();
        viewer.form.threePointClick();
        click(viewer, 100, 100, "");
        click(viewer, 300, 120, "");
        ASSERT_FALSE(viewer.form.map() == untouched);
        (viewer.form.*tool)();
        EXPECT_TRUE(viewer.form.map() == untouched);
    }
}
