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

// Cells (50, 50), (150, 50) and (50, 150), 5 km apart on level ground at 500 m: the first at the
// ground's elevation, the other two stated lower. The plane through them is traced unrounded,
// so it meets the ground exactly where the points say, and the boxes show it to a tenth of a
// degree.
TEST(ThreePointTool, ThePlaneThroughThreeClicksIsTracedThroughThem) {
    struct Case {
        const char* name;
        double eastFall, southFall;  // metres lower at the second and third points
        const char* strike;
        const char* dip;
        bool atOrAbove(int i, int j) const {  // the ground at or above the plane, independently
            return eastFall * (i - 50) + southFall * (j - 50) >= 0;
        }
        bool onTheLine(int i, int j) const {
            return std::abs(eastFall * (i - 50) + southFall * (j - 50)) < 1e-6;
        }
    };
    const double tan30 = std::tan(30 * std::numbers::pi / 180);
    const Case cases[] = {
        // Falling equally east and south: 30 degrees to the south-east, striking N45E.
        {"30 degrees south-east", 5000 * tan30 / std::sqrt(2.0), 5000 * tan30 / std::sqrt(2.0),
         "N45ﾟE", "30ﾟE"},
        // Nearly level: it must not be traced as level, which would invert half the sheet.
        {"0.37 degrees east", 5000 * std::tan(0.37 * std::numbers::pi / 180), 0, "NS", "0.4ﾟE"},
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer::ViewerState& s = viewer.form.state();
        fillGround(s, 500);
        const ui::Canvas untouched = viewer.form.map();
        viewer.form.threePointClick();
        EXPECT_EQ(viewer.window.text("Text12"), "面上の1点目をクリックしてください");
        click(viewer, 100, 100, "");
        EXPECT_EQ(viewer.window.text("Text12"), "面上の2点目をクリックしてください");
        click(viewer, 300, 100, std::to_string(500 - c.eastFall).c_str());
        click(viewer, 100, 300, std::to_string(500 - c.southFall).c_str());
        EXPECT_EQ(viewer.window.text("Text10"), c.strike) << c.name;
        EXPECT_EQ(viewer.window.text("Text11"), c.dip) << c.name;
        EXPECT_TRUE(s.planeTraced) << c.name;
        int wrong = 0;
        for (int i = 1; i <= 200; ++i) {
            for (int j = 1; j <= 200; ++j) {
                // The plane's figures lie within 25 pixels of the first point, (100, 100).
                const bool underFigures =
                    std::abs(2 * i - 100) <= 25 && std::abs(2 * j - 100) <= 25;
                if (!c.onTheLine(i, j) && !underFigures) {
                    const bool inverted =
                        viewer.form.map().pixel(2 * i, 2 * j) != untouched.pixel(2 * i, 2 * j);
                    wrong += inverted != c.atOrAbove(i, j);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.name;
        viewer.form.command1Click();
        EXPECT_TRUE(viewer.form.map() == untouched) << c.name;
    }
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
