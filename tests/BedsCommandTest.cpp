/*
 * Holds the outcrop command to what the window does: three contacts and a bed sequence given as
 * options must yield what clicking and typing them yields. layInTheWindow drives the window, and
 * the first two tests take its result as the yardstick, one for the saved picture, the other for
 * the areas and heights in the GeoJSON. Both depend on window and command being given the same
 * sheet, contacts and thicknesses. The last test needs no window: it passes options that must be
 * refused.
 */
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "memtool/Cli.h"
#include "support/ChildProcess.h"
#include "support/MemtoolInProcess.h"
#include "support/MouseScript.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
// The points layInTheWindow clicks, the third with its height of 900 as X,Y,Z. Change both
// together, or the comparisons fail.
const std::vector<std::string> kContacts = {"100,100", "300,120", "150,300,900"};

using Outcome = fixture::MemtoolOutcome;
using fixture::runMemtool;

using fixture::bytesOf;

// The window with the contacts clicked through the three-point tool and the beds laid.
void layInTheWindow(fixture::ViewerHarness& window) {
    window.open(kGotemba);
    window.form.threePointClick();
    for (const auto& [x, y, z] : {std::tuple{100, 100, ""}, {300, 120, ""}, {150, 300, "900"}}) {
        // Queued before the press, so that the answer is there when the tool asks for it.
        window.window.inputAnswers.push_back(z);
        window.form.picture1MouseDown(1, x, y);
        window.form.picture1MouseUp(1, x, y);
    }
    window.window.inputAnswers.push_back("20,35,50");
    window.window.messageAnswers.push_back(ui::kYes);
    window.form.bedsClick();
}

}  // namespace

TEST(BedsCommand, ThreePointsAndBedsDrawTheWindowsPicture) {
    const fs::path folder = fixture::freshFolder("beds-picture");
    fixture::ViewerHarness window;
    layInTheWindow(window);
    // Without a traced plane the pictures would not be testing beds at all, so the test stops
    // here.
    ASSERT_TRUE(window.form.state().planeTraced);
    window.form.map().saveBmp(folder / "window.bmp");

    std::vector<std::string> arguments = {"outcrop", kGotemba.string(),
                                          (folder / "memtool.bmp").string(), "--three-points"};
    // The points are the values of --three-points, so they go straight after it and before --beds.
    arguments.insert(arguments.end(), kContacts.begin(), kContacts.end());
    arguments.insert(arguments.end(), {"--beds", "20,35,50", "--nominal-cells"});
    Outcome run = runMemtool(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(bytesOf(folder / "memtool.bmp") == bytesOf(folder / "window.bmp"));
}

// Each bed is one feature whose polygons cover exactly the cells of that bed: their area is the
// number of cells times a cell's, in degrees, as GDAL measures it.
TEST(BedsCommand, TheGeoJsonHoldsOneFeatureABedCoveringItsCells) {
    const fs::path folder = fixture::freshFolder("beds-geojson");
    fixture::ViewerHarness window;
    layInTheWindow(window);
    const viewer::ViewerState& s = window.form.state();
    std::map<int, int> cells;
    for (int c = 1; c <= 200; ++c) {
        for (int r = 1; r <= 200; ++r) {
            if (auto bed = window.form.bedOfCell(c, r)) {
                ++cells[*bed];
            }
        }
    }
    // All three beds must crop out on this sheet, or the areas below would leave one of them
    // untested.
    ASSERT_EQ(cells.size(), 3u);

    // --three-points stands last here so that the contacts can be appended as its values.
    std::vector<std::string> command = {
        MEMTOOL_PROGRAM,   "outcrop",       kGotemba.string(), (folder / "p.png").string(),
        "--beds",          "20,35,50",      "--geojson",       (folder / "t.geojson").string(),
        "--nominal-cells", "--three-points"};
    command.insert(command.end(), kContacts.begin(), kContacts.end());
    fixture::ProgramRun run = fixture::runProgram(command, folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;

    GDALAllRegister();
    GDALDatasetH dataset =
        GDALOpenEx((folder / "t.geojson").c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dataset);
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    // The spacings are in seconds of arc: 3600 to the degree both ways gives square degrees, the
    // unit of the polygons' area.
    const double cellArea = s.cellSpacingLon / 3600.0 * s.cellSpacingLat / 3600.0;
    // Running sums of the thicknesses: 20, 20 + 35 = 55, 55 + 50 = 105. Bed 2 lies between
    // faces[1] and faces[2].
    const double faces[] = {0, 20, 55, 105};
    std::vector<int> beds;
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        if (std::string(OGR_F_GetFieldAsString(feature, OGR_F_GetFieldIndex(feature, "kind"))) ==
            "bed") {
            const int bed = OGR_F_GetFieldAsInteger(feature, OGR_F_GetFieldIndex(feature, "bed"));
            beds.push_back(bed);
            OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
            EXPECT_TRUE(OGR_G_IsValid(geometry)) << bed;
            EXPECT_NEAR(OGR_G_Area(geometry) / cellArea, cells[bed], 1e-6) << bed;
            const double base =
                OGR_F_GetFieldAsDouble(feature, OGR_F_GetFieldIndex(feature, "base"));
            const double top = OGR_F_GetFieldAsDouble(feature, OGR_F_GetFieldIndex(feature, "top"));
            // Thickness is measured square to the plane, so its height is larger by the cosine of
            // the dip: 20 m at 60 degrees is 40 m of height.
            EXPECT_NEAR(base, s.refHeight + faces[bed - 1] / s.cosDipFactor, 1e-6);
            EXPECT_NEAR(top, s.refHeight + faces[bed] / s.cosDipFactor, 1e-6);
        }
        // The feature belongs to the caller, its geometry to the feature: nothing may use the
        // geometry after this.
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    // Also fails when a bed is split over two features or they come out of order.
    EXPECT_EQ(beds, (std::vector<int>{1, 2, 3}));
}

TEST(BedsCommand, MistakesAreToldAndWriteNothing) {
    const fs::path folder = fixture::freshFolder("beds-mistakes");
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    // In order: two ways of placing the plane at once, no --at, three points on the diagonal, a
    // coordinate that is no number, a negative thickness.
    const Case cases[] = {
        {{"--three-points", "100,100", "300,120", "150,300", "--at", "200,200"},
         "--three-points takes the place of --at"},
        {{"--strike", "NS", "--dip", "30E"}, "outcrop wants --at, --strike and --dip"},
        {{"--three-points", "100,100", "200,200", "300,300"},
         "lie on one line, so they fix no plane"},
        {{"--three-points", "100,100", "200,x", "300,300"}, "--three-points wants X,Y"},
        {{"--three-points", "100,100", "300,120", "150,300", "--beds", "20,-5"},
         "--beds wants up to 8 positive thicknesses in metres"},
    };
    for (const Case& c : cases) {
        fixture::expectOutcropRefused(kGotemba, folder, c.options, c.message);
    }
}
