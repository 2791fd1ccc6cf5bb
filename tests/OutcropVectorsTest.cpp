/*
 * Checks memtool's outcrop command against the viewer window: both trace the same planes on one
 * sheet, and the picture, lines and polygons must agree with the pixels the window changed.
 * kWindowPlanes holds each plane twice, as clicks for the window and as a dip for memtool, and
 * invertedByTheWindow turns a window's trace into a table of cells to judge the vectors by. Vector
 * files are read back through GDAL. Other tests cover polygons that touch at corners, refused
 * arguments, the menu entry that saves a trace, and GeoJSON against GeoPackage.
 */
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

#include "geo/OutcropGeoJson.h"
#include "geology/AttitudeNotation.h"
#include "memtool/Cli.h"
#include "support/ChildProcess.h"
#include "support/GdalRead.h"
#include "support/MemtoolInProcess.h"
#include "support/MouseScript.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

using Outcome = fixture::MemtoolOutcome;
using fixture::runMemtool;

using fixture::bytesOf;

// The window's planes, clicked with whole pixels as a mouse gives them: the strike's azimuth is
// the one those pixels make, which memtool then takes in numbers.
struct WindowPlane {
    const char* label;
    fixture::PlaneClicks clicks;
    const char* dip;  // as memtool takes it
};
// The last click number is 50 more than the dip: 60 goes with 10, 120 with 70 and 50 with level.
// Change a row's clicks and its dip text together, or window and command trace different planes.
// The level row names no side, as a level plane has none.
const WindowPlane kWindowPlanes[] = {
    {"the guide's plane, 10° east", {150, 210, 156, 192, 190, 215, 60}, "10E"},
    {"steep to the north-west", {260, 120, 290, 110, 250, 90, 120}, "70NW"},
    {"level", {200, 200, 230, 200, 200, 230, 50}, "0"},
};

// Degrees clockwise from north, from 0 up to 360: pixel y grows downwards, so north is refY -
// strikeY. The first plane gives atan2(6, 18) = 18.43°; a strike point due west gives -90, written
// as 270. Seventeen digits let the very same double be read back, where a rounded strike could
// shift the trace.
std::string strikeOf(const fixture::PlaneClicks& c) {
    double azimuth = std::atan2(c.strikeX - c.refX, c.refY - c.strikeY) * 180 / std::numbers::pi;
    std::ostringstream text;
    text.precision(17);
    text << (azimuth < 0 ? azimuth + 360 : azimuth);
    return text.str();
}

TEST(OutcropCommand, ThePictureIsTheWindowsTraceOfThePlane) {
    const fs::path folder = fixture::freshFolder("outcrop-picture");
    for (const WindowPlane& plane : kWindowPlanes) {
        fixture::ViewerHarness window;
        window.open(kGotemba);
        window.form.outcorpClick();
        fixture::tracePlane(window, plane.clicks);
        const fs::path windowPicture = folder / "window.bmp";
        window.form.map().saveBmp(windowPicture);

        const fs::path picture = folder / "memtool.bmp";
        Outcome run =
            runMemtool({"outcrop", kGotemba.string(), picture.string(), "--at",
                        std::to_string(static_cast<int>(plane.clicks.refX)) + "," +
                            std::to_string(static_cast<int>(plane.clicks.refY)),
                        "--strike", strikeOf(plane.clicks), "--dip", plane.dip, "--nominal-cells"});
        ASSERT_EQ(run.status, 0) << plane.label << ": " << run.err;
        EXPECT_TRUE(bytesOf(picture) == bytesOf(windowPicture)) << plane.label;
        EXPECT_TRUE(fs::exists(folder / "memtool.bpw")) << plane.label;
    }
}

// Which cells the window shows inverted, read from its pixels: all four pixels of the box the
// trace inverts for the cell changed. (That box, (2c - 1, 2r - 1)-(2c, 2r), lies a pixel right
// of and below the pixels the plan drawings paint for the cell.) The plane's figures lie within 25
// pixels of the reference point and may touch cells there; those cells are not judged.
struct InvertedCells {
    std::vector<bool> inverted;
    int refX, refY;
    // Measured from the first pixel of the cell's box. With the reference at (150, 210), cell (75,
    // 105) starts at (149, 209), 1.4 pixels off, and is left out; cell (88, 105) starts at (175,
    // 209), 25.02 off, and just counts.
    bool judged(int c, int r) const { return std::hypot(2 * c - 1 - refX, 2 * r - 1 - refY) > 25; }
    // Row after row, counted from 1: (1, 1) is index 0 and (200, 200) is index 39999. There is no
    // range check, so callers must keep c and r within 1 to 200.
    bool at(int c, int r) const {
        return inverted[static_cast<std::size_t>((r - 1) * 200 + c - 1)];
    }
};

InvertedCells invertedByTheWindow(const fixture::PlaneClicks& clicks) {
    fixture::ViewerHarness window;
    window.open(kGotemba);
    const ui::Canvas before = window.form.map();
    window.form.outcorpClick();
    fixture::tracePlane(window, clicks);
    InvertedCells cells{std::vector<bool>(200 * 200), window.form.state().refX,
                        window.form.state().refY};
    for (int r = 1; r <= 200; ++r) {
        for (int c = 1; c <= 200; ++c) {
            // One changed pixel is not enough, as a figure's line may cross part of a box. p from
            // 0 to 3 visits the box's two upper pixels, then the two lower ones.
            bool all = true;
            for (int p = 0; p < 4; ++p) {
                int x = 2 * c - 1 + p % 2, y = 2 * r - 1 + p / 2;
                all = all && window.form.map().pixel(x, y) != before.pixel(x, y);
            }
            cells.inverted[static_cast<std::size_t>((r - 1) * 200 + c - 1)] = all;
        }
    }
    return cells;
}

TEST(OutcropCommand, TheLinesSeparateTheInvertedCellsAndThePolygonsHoldThem) {
    const fs::path folder = fixture::freshFolder("outcrop-vectors");
    // The sheet's north-west corner, and its 7.5' by 5' cut into 200 by 200 cells: 0.000625° of
    // longitude and about 0.000417° of latitude each.
    const double west = 138.875, north = 35 + 20 / 60.0;
    const double cellLon = 7.5 / 60 / 200, cellLat = 5.0 / 60 / 200;
    for (const WindowPlane& plane : kWindowPlanes) {
        const InvertedCells window = invertedByTheWindow(plane.clicks);
        const fs::path vectors = folder / "trace.geojson";
        Outcome run = runMemtool({"outcrop", kGotemba.string(), (folder / "p.png").string(), "--at",
                                  std::to_string(window.refX) + "," + std::to_string(window.refY),
                                  "--strike", strikeOf(plane.clicks), "--dip", plane.dip,
                                  "--geojson", vectors.string(), "--nominal-cells"});
        ASSERT_EQ(run.status, 0) << plane.label << ": " << run.err;

        GDALAllRegister();
        GDALDatasetH dataset =
            GDALOpenEx(vectors.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
        ASSERT_TRUE(dataset) << plane.label;
        OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
        // 4301 is the EPSG code for geographic coordinates on the Tokyo datum.
        EXPECT_STREQ(OSRGetAuthorityCode(OGR_L_GetSpatialRef(layer), nullptr), "4301");
        int lines = 0, separating = 0, polygons = 0;
        std::vector<OGRGeometryH> regions;
        OGR_L_ResetReading(layer);
        while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
            EXPECT_EQ(OGR_F_GetFieldAsInteger(feature, OGR_F_GetFieldIndex(feature, "reference_x")),
                      window.refX);
            // The geometry belongs to the feature and goes with it at OGR_F_Destroy, so the
            // polygons needed after the loop are cloned.
            OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
            if (wkbFlatten(OGR_G_GetGeometryType(geometry)) == wkbLineString) {
                ++lines;
                for (int k = 0; k < OGR_G_GetPointCount(geometry); ++k) {
                    // Back to cells: the point lies on the segment between two cell centres.
                    double x = (OGR_G_GetX(geometry, k) - west) / cellLon;
                    double y = (north - OGR_G_GetY(geometry, k)) / cellLat;
                    // In cell units from the north-west corner, the centre of cell (c, r) is at (c
                    // - 0.5, r - 0.5). A point at x = 10.2, y = 4.5 is on the line of row 5's
                    // centres: c1 = floor(10.7) = 10, and its neighbour is column 11. Otherwise
                    // the pair stands one above the other: x = 9.5, y = 4.8 gives rows 5 and 6 of
                    // column 10.
                    bool onRow = std::fabs(y - 0.5 - std::round(y - 0.5)) < 1e-6;
                    int c1 = onRow ? static_cast<int>(std::floor(x + 0.5))
                                   : static_cast<int>(std::round(x + 0.5));
                    int r1 = onRow ? static_cast<int>(std::round(y + 0.5))
                                   : static_cast<int>(std::floor(y + 0.5));
                    int c2 = onRow ? c1 + 1 : c1, r2 = onRow ? r1 : r1 + 1;
                    if (std::fabs(x + 0.5 - c1) < 1e-6 && std::fabs(y + 0.5 - r1) < 1e-6) {
                        continue;  // on a centre itself: the plane passes through that cell
                    }
                    ASSERT_TRUE(c1 >= 1 && c2 <= 200 && r1 >= 1 && r2 <= 200) << plane.label;
                    if (window.judged(c1, r1) && window.judged(c2, r2)) {
                        EXPECT_NE(window.at(c1, r1), window.at(c2, r2))
                            << plane.label << " between " << c1 << "," << r1 << " and " << c2 << ","
                            << r2;
                        ++separating;
                    }
                }
            } else {
                ++polygons;
                EXPECT_TRUE(OGR_G_IsValid(geometry)) << plane.label;
                regions.push_back(OGR_G_Clone(geometry));
            }
            OGR_F_Destroy(feature);
        }
        GDALClose(dataset);
        EXPECT_GT(lines, 0) << plane.label;
        // Points near the reference or on a centre are skipped, so this keeps the test from
        // passing with hardly anything compared.
        EXPECT_GT(separating, 100) << plane.label;
        EXPECT_GT(polygons, 0) << plane.label;

        // Every cell's centre lies in a polygon exactly when the window inverted the cell.
        int wrong = 0;
        // Each third row and column, at most 67 × 67 centres, limits the number of
        // point-in-polygon tests, each of which goes through the regions until one holds the
        // point.
        for (int r = 1; r <= 200; r += 3) {
            for (int c = 1; c <= 200; c += 3) {
                if (!window.judged(c, r)) {
                    continue;
                }
                OGRGeometryH centre = OGR_G_CreateGeometry(wkbPoint);
                OGR_G_SetPoint_2D(centre, 0, west + (c - 0.5) * cellLon,
                                  north - (r - 0.5) * cellLat);
                bool inside = false;
                for (OGRGeometryH region : regions) {
                    inside = inside || OGR_G_Within(centre, region);
                }
                wrong += inside != window.at(c, r);
                OGR_G_DestroyGeometry(centre);
            }
        }
        EXPECT_EQ(wrong, 0) << plane.label;
        for (OGRGeometryH region : regions) {
            OGR_G_DestroyGeometry(region);
        }
    }
}

// Regions that touch only at corners, holes that touch their region's border and one another,
// and cells without data: every polygon valid for a GIS, every centre inside exactly when its
// cell is above the plane.
TEST(OutcropVectors, RegionsThatTouchAtCornersStayValidPolygons) {
    // The blocks are squares of 3 by 3 cells in a chequerboard over the first 30 rows and columns:
    // (1, 1) to (3, 3) is raised, the square to its right is not, and the one from (4, 4) is
    // raised again, meeting the first at a single corner.
    auto ground = [](int c, int r) {
        if (r > 180 && c > 180)
            return -1;                                                            // without data
        bool block = c <= 30 && r <= 30 && ((c - 1) / 3 + (r - 1) / 3) % 2 == 0;  // at corners
        bool ringed = std::abs(c - 60) + std::abs(r - 60) == 8 && r > 100;
        // A block around two holes that touch at a corner.
        bool holed = c >= 100 && c <= 104 && r >= 100 && r <= 104 && !(c == 101 && r == 101) &&
                     !(c == 102 && r == 102);
        // The ors are taken before the ?:, so a cell in any one shape gets 120, 20 above the
        // plane's 100, and the rest get 80, 20 below it.
        return block || ringed || holed || (c == 150 && r % 2 == 0) ? 120 : 80;
    };
    geo::PlaneDifference difference(ground, [](int, int) { return 100.0; });
    const geo::GeoExtent extent{138.875, 35 + 20 / 60.0, 139.0, 35.25};
    const fs::path file = fixture::freshFolder("corner-regions") / "regions.geojson";
    fixture::writeBytes(file, geo::outcropGeoJson(difference, extent, geo::Datum::jgd2011,
                                                  {"N18ﾟE", "10ﾟE", 18, 108, 10, 1, 1, 0}));
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpenEx(file.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dataset);
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    EXPECT_STREQ(OSRGetAuthorityCode(OGR_L_GetSpatialRef(layer), nullptr), "6668");
    OGRGeometryH regions = OGR_G_CreateGeometry(wkbMultiPolygon);
    int invalid = 0;
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        if (wkbFlatten(OGR_G_GetGeometryType(geometry)) == wkbPolygon) {
            invalid += !OGR_G_IsValid(geometry);
            // OGR_G_AddGeometry stores a copy, so the collection outlives the feature destroyed
            // next.
            OGR_G_AddGeometry(regions, geometry);
        }
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    EXPECT_EQ(invalid, 0);
    int wrong = 0;
    auto near = [](int k) {
        return k < 40 || (k > 45 && k < 75) || (k > 95 && k < 110) || k > 145;
    };
    // The step depends on where the walk stands: cell by cell through near's ranges and by sevens
    // between them, so 40 is followed by 47, and 75 by 82, 89 and 96. The chequerboard and the two
    // holes are thus tested at each centre.
    for (int r = 1; r <= 200; r += near(r) ? 1 : 7) {
        for (int c = 1; c <= 200; c += near(c) ? 1 : 7) {
            OGRGeometryH centre = OGR_G_CreateGeometry(wkbPoint);
            OGR_G_SetPoint_2D(centre, 0, extent.longitudeAt(c - 0.5, 200),
                              extent.latitudeAt(r - 0.5, 200));
            bool inside = false;
            for (int k = 0; k < OGR_G_GetGeometryCount(regions) && !inside; ++k) {
                inside = OGR_G_Within(centre, OGR_G_GetGeometryRef(regions, k));
            }
            wrong += inside != difference.above(c, r);
            OGR_G_DestroyGeometry(centre);
        }
    }
    EXPECT_EQ(wrong, 0);
    OGR_G_DestroyGeometry(regions);
}

TEST(OutcropCommand, MistakesAreToldAndWriteNothing) {
    const fs::path folder = fixture::freshFolder("outcrop-mistakes");
    struct Case {
        std::vector<std::string> plane;
        const char* message;
    };
    // As a number this is about 1.1e399, while a double ends near 1.8e308.
    const std::string overlong(400, '1');  // beyond the range of a double
    // The angles in the messages are measured from the direction square to the strike: N18E gives
    // 108°, so 150° is 42° off and S, 180°, is 72° off. Other rows step just past a limit: 401 of
    // 400, 91 of 90, and 139.01 where the sheet ends at 139.0.
    const Case cases[] = {
        {{"--at", "200,200", "--strike", "N95E", "--dip", "30E"}, "--strike wants"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", "30"}, "which side"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", "30.5E", "--nominal-cells"},
         "take whole degrees"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", "30/150"}, "42° apart"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", "30S"}, "72° apart"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", "30/400"}, "from 0 to 360"},
        {{"--at", "401,200", "--strike", "N18E", "--dip", "30E"}, "each from 0 to 400"},
        {{"--at", "139.01E,35.29N", "--strike", "N18E", "--dip", "30E"}, "off the sheet"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", "91E"}, "--dip wants"},
        {{"--at", "200,200", "--strike", "NS", "--dip", "30N"}, "lies along the strike"},
        {{"--at", "nan,200", "--strike", "NS", "--dip", "30E"}, "--at wants X,Y"},
        {{"--at", "200,200", "--strike", "N" + overlong + "E", "--dip", "30E"}, "--strike wants"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", overlong + "E"}, "--dip wants"},
        {{"--at", "200,200", "--strike", "N18E", "--dip", "30/" + overlong}, "from 0 to 360"},
        {{"--at", overlong + "E,35.29N", "--strike", "N18E", "--dip", "30E"}, "runs to 180"},
    };
    for (const Case& c : cases) {
        fixture::expectOutcropRefused(kGotemba, folder, c.plane, c.message);
    }
}

}  // namespace

namespace {

// Each feature's kind (where the file has kinds), strike and dip, and the first point of each
// geometry: of a line, of a polygon's outer ring.
std::vector<std::string> featureKinds(const fs::path& file, std::vector<double>& firstPoints) {
    std::vector<std::string> kinds;
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpenEx(file.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (!dataset) {
        return kinds;
    }
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        auto field = [&](const char* name) {
            const int index = OGR_F_GetFieldIndex(feature, name);
            // A missing field has a negative index, which must not be passed on; it becomes empty
            // text. The returned characters belong to GDAL and are copied at once.
            return index < 0 ? std::string() : std::string(OGR_F_GetFieldAsString(feature, index));
        };
        kinds.push_back(field("kind") + " " + field("strike") + " " + field("dip"));
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        // Goes down to the first part until there is none deeper: a polygon holds rings, while a
        // ring or a line holds only points.
        while (OGR_G_GetGeometryCount(geometry) > 0) {
            geometry = OGR_G_GetGeometryRef(geometry, 0);
        }
        firstPoints.push_back(OGR_G_GetX(geometry, 0));
        firstPoints.push_back(OGR_G_GetY(geometry, 0));
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return kinds;
}

TEST(OutcropWindow, TheFileMenuSavesATraceOnlyWhileThereIsOne) {
    const fs::path folder = fixture::freshFolder("window-trace");
    const WindowPlane& plane = kWindowPlanes[0];
    fixture::ViewerHarness window;
    EXPECT_FALSE(window.window.enabled("savetrace"));
    window.open(kGotemba);
    EXPECT_FALSE(window.window.enabled("savetrace"));
    window.form.outcorpClick();
    fixture::tracePlane(window, plane.clicks);
    EXPECT_TRUE(window.window.enabled("savetrace"));
    window.window.saveDialogAsTyped = true;  // the dialog adds the extension, as Qt's does
    window.window.saveDialogAnswers.push_back((folder / "window").string());
    window.form.savetraceClick();
    // A layer a geometry type, and none for beds that were not laid.
    EXPECT_TRUE(fs::exists(folder / "window.geojson"));
    EXPECT_TRUE(fs::exists(folder / "window_areas.geojson"));
    EXPECT_FALSE(fs::exists(folder / "window_beds.geojson"));

    // Clearing the plane takes the trace away, so the entry must be disabled again although the
    // sheet is still open.
    window.form.command1Click();
    EXPECT_FALSE(window.window.enabled("savetrace"));
}

}  // namespace

namespace {

// The window's arithmetic writes one GeoJSON file of every feature, or the same in a GeoPackage.
TEST(OutcropCommand, AGeoPackageHoldsTheSameFeaturesAsTheGeoJson) {
    const fs::path folder = fixture::freshFolder("geopackage");
    std::vector<std::string> kinds[2];
    std::vector<double> points[2];
    const char* files[] = {"trace.geojson", "trace.gpkg"};
    for (int k = 0; k < 2; ++k) {
        fixture::ProgramRun run = fixture::runProgram(
            {MEMTOOL_PROGRAM, "outcrop", kGotemba.string(), (folder / "p.png").string(), "--at",
             "150,210", "--strike", "N18E", "--dip", "10E", "--geojson",
             (folder / files[k]).string(), "--nominal-cells"},
            folder);
        ASSERT_EQ(run.end.exitStatus, 0) << run.err;
        kinds[k] = featureKinds(folder / files[k], points[k]);
    }
    // featureKinds returns nothing for a file it cannot open, and two empty lists would compare
    // equal.
    EXPECT_FALSE(kinds[0].empty());
    EXPECT_EQ(kinds[0], kinds[1]);
    // The doubles must be exactly equal: coordinates written as text in the GeoJSON have to read
    // back to the values the GeoPackage keeps in binary. The order of the features counts too.
    EXPECT_EQ(points[0], points[1]);
}

}  // namespace
