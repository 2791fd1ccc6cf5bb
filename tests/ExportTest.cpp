/*
 * Runs the memtool program's export command as a child process and compares the GeoTIFF it writes,
 * read back through GDAL, with the cells a viewer holds for the same sheet. Placement is tested in
 * the sheet's own system, for an enlarged sheet named after its window, and after warping to two
 * other systems. For the warps, Transform gives a separate answer for where each raster cell falls
 * on the sheet. The last test covers refusals, by exit status, message and the absence of an
 * output file.
 */
#include <gtest/gtest.h>

#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "support/ChildProcess.h"
#include "support/GdalRead.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = TOLMAR_SAMPLES;

// A cone with cells without data near its north edge.
fixture::SheetBuilder coneWithAGap() {
    fixture::SheetBuilder builder;
    // The peak is 1400 m at column 90, row 110, and heights reach 0 about 84 cells out. The gap
    // lies beyond that, among cells of height 0, so no data and 0 have to be told apart.
    builder.field = [](int column, int row) {
        if (column >= 100 && column <= 102 && row <= 3)
            return std::string("-9999");
        int dx = column - 90, dy = row - 110;
        return fixture::tenths(std::max(0, 14000 - 2 * (dx * dx + dy * dy)));
    };
    return builder;
}

fixture::ProgramRun memtool(const std::vector<std::string>& arguments, const fs::path& scratch) {
    std::vector<std::string> command{MEMTOOL_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return fixture::runProgram(command, scratch);
}

// GDAL's values, row by row from the north, against the cells the viewer holds.
void expectViewerCells(const fixture::GdalRaster& raster, const fs::path& sheet,
                       const viewer::ViewerParams& params) {
    fixture::ViewerHarness viewer(params);
    viewer.open(sheet);
    // These sizes guard the indexing below. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_EQ(raster.width, 200);
    ASSERT_EQ(raster.height, 200);
    ASSERT_EQ(raster.band.size(), 200u * 200u);
    // Mismatches are counted so that a shifted raster gives one failure instead of up to 40000.
    int differing = 0;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            differing += raster.band[static_cast<std::size_t>((row - 1) * 200 + column - 1)] !=
                         viewer.form.state().elevation.at(column, row);
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(Export, TheGeoTiffHoldsTheViewersCellsOnTheSheetsCorners) {
    const fs::path folder = fixture::freshFolder("export");
    const fs::path sheet = coneWithAGap().writeTo(folder / "523877.mem");
    fixture::ProgramRun run =
        memtool({"export", sheet.string(), (folder / "dem.tif").string()}, folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
    auto raster = fixture::readWithGdal(folder / "dem.tif");
    ASSERT_TRUE(raster && raster->georeferenced);
    EXPECT_EQ(raster->epsg, "4301");
    // A sheet spans 7.5′ of longitude and 5′ of latitude over 200 cells each way, so a cell is
    // 2.25″ × 1.5″; the corners must agree within a hundredth of that.
    const double cellLon = 7.5 / 60 / 200, cellLat = 5.0 / 60 / 200;
    EXPECT_NEAR(raster->lonAt(0), 138.875, cellLon / 100);
    EXPECT_NEAR(raster->latAt(0), 35 + 20 / 60.0, cellLat / 100);
    EXPECT_NEAR(raster->lonAt(200), 139.0, cellLon / 100);
    EXPECT_NEAR(raster->latAt(200), 35.25, cellLat / 100);
    ASSERT_EQ(raster->noData, -1);
    EXPECT_EQ(raster->band[100 - 1], -1);  // row 1, column 100: without data
    expectViewerCells(*raster, sheet, viewer::tolmarParams);
}

TEST(Export, AnEnlargedSheetIsPlacedByItsWindowOrRefused) {
    const fs::path folder = fixture::freshFolder("export-enlarged");
    // The copy's name carries the window's corner, column 54 and row 104, and export takes the
    // position from it. The sample's own name has no corner, so the same sheet is refused further
    // down.
    const fs::path named = folder / "523877_54_104.mem";
    fs::copy_file(kSamples / "enlarged/523877_crater.mem", named);
    fixture::ProgramRun run =
        memtool({"export", named.string(), (folder / "crater.tif").string(), "--enlarged"}, folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
    auto raster = fixture::readWithGdal(folder / "crater.tif");
    ASSERT_TRUE(raster && raster->georeferenced);
    // Window corner 54, 104 of 2.25″ × 1.5″ cells, less 0.4 of a cell: the first enlarged cell
    // is centred a fifth of a cell past the corner cell's centre.
    EXPECT_NEAR(raster->lonAt(0), 138.875 + (54 - 0.4) * 2.25 / 3600, 0.45 / 3600 / 100);
    // In numbers, the corner cell's centre is 53.5 cells from the west edge; adding 0.2 and taking
    // off half an enlarged cell, 0.1, gives 53.6 cells, or 120.6″. Southward it is 103.6 cells of
    // 1.5″, or 155.4″, subtracted because rows run south.
    EXPECT_NEAR(raster->latAt(0), 35 + 20 / 60.0 - (104 - 0.4) * 1.5 / 3600, 0.3 / 3600 / 100);
    expectViewerCells(*raster, named, viewer::tolmar2Params);

    fixture::ProgramRun unplaced =
        memtool({"export", (kSamples / "enlarged/523877_crater.mem").string(),
                 (folder / "unplaced.tif").string(), "--enlarged"},
                folder);
    EXPECT_EQ(unplaced.end.exitStatus, 1);
    EXPECT_NE(unplaced.err.find("where this enlarged sheet lies is not known"), std::string::npos)
        << unplaced.err;
    EXPECT_FALSE(fs::exists(folder / "unplaced.tif"));
}

// Where OGR's own transformation takes a point from one system to another, x first.
struct Transform {
    OGRSpatialReferenceH from = OSRNewSpatialReference(nullptr);
    OGRSpatialReferenceH to = OSRNewSpatialReference(nullptr);
    OGRCoordinateTransformationH transform = nullptr;
    // The destructor frees the three handles, so a copy would free them twice.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    Transform(int fromEpsg, int toEpsg) {
        OSRImportFromEPSG(from, fromEpsg);
        OSRImportFromEPSG(to, toEpsg);
        // Without this order GDAL follows the EPSG definitions, which put latitude or northing
        // first for the systems used here, and x and y would trade places. It is set before the
        // transformation is made from the two systems.
        OSRSetAxisMappingStrategy(from, OAMS_TRADITIONAL_GIS_ORDER);
        OSRSetAxisMappingStrategy(to, OAMS_TRADITIONAL_GIS_ORDER);
        transform = OCTNewCoordinateTransformation(from, to);
    }
    ~Transform() {
        OCTDestroyCoordinateTransformation(transform);
        OSRDestroySpatialReference(from);
        OSRDestroySpatialReference(to);
    }
    std::pair<double, double> operator()(double x, double y) const {
        // OCTTransform overwrites x and y in place, which are this call's own copies. EXPECT is
        // used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(OCTTransform(transform, 1, &x, &y, nullptr));
        return {x, y};
    }
};

// Warped onto another system, the raster spans where PROJ puts the sheet's corners, and each
// cell holds the sheet's cell its centre falls in.
TEST(Export, CrsWarpsTheSheetOntoTheSystemAsked) {
    const fs::path folder = fixture::freshFolder("export-crs");
    const fs::path sheet = coneWithAGap().writeTo(folder / "523877.mem");
    const double west = 138.875, north = 35 + 20 / 60.0, east = 139.0, south = 35.25;
    for (int epsg : {6668, 6676}) {  // JGD2011, and its plane rectangular zone VIII in metres
        const std::string label = "EPSG:" + std::to_string(epsg);
        const fs::path tif = folder / (std::to_string(epsg) + ".tif");
        fixture::ProgramRun run =
            memtool({"export", sheet.string(), tif.string(), "--crs", label}, folder);
        ASSERT_EQ(run.end.exitStatus, 0) << label << ": " << run.err;
        auto raster = fixture::readWithGdal(tif);
        ASSERT_TRUE(raster && raster->georeferenced) << label;
        EXPECT_EQ(raster->epsg, std::to_string(epsg));
        ASSERT_EQ(raster->noData, -1) << label;

        const Transform forward(4301, epsg), back(epsg, 4301);
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (auto [lon, lat] :
             {std::pair{west, north}, {east, north}, {west, south}, {east, south}}) {
            auto [x, y] = forward(lon, lat);
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
        // The row step of a north-up raster is negative, hence the sign. For 6676 these sizes are
        // metres, and lonAt and latAt give x and y in the raster's own system.
        const double cellX = raster->transform[1], cellY = -raster->transform[5];
        EXPECT_NEAR(raster->lonAt(0), minX, cellX) << label;
        EXPECT_NEAR(raster->lonAt(raster->width), maxX, cellX) << label;
        EXPECT_NEAR(raster->latAt(0), maxY, cellY) << label;
        EXPECT_NEAR(raster->latAt(raster->height), minY, cellY) << label;

        fixture::ViewerHarness viewer;
        viewer.open(sheet);
        const double sheetCellLon = (east - west) / 200, sheetCellLat = (north - south) / 200;
        int wrong = 0, judged = 0;
        for (int row = 0; row < raster->height; ++row) {
            for (int column = 0; column < raster->width; ++column) {
                auto [lon, lat] = back(raster->lonAt(column + 0.5), raster->latAt(row + 0.5));
                // Both count sheet cells from the north-west corner, 0 to 200. An x of 99.3 lies
                // in column 100, as the lookup below cuts off the fraction and adds 1.
                const double x = (lon - west) / sheetCellLon, y = (north - lat) / sheetCellLat;
                const int value =
                    raster->band[static_cast<std::size_t>(row * raster->width + column)];
                // A centre off the sheet must hold the no-data value; stopping here also keeps the
                // lookup inside the grid.
                if (x < 0 || y < 0 || x >= 200 || y >= 200) {
                    wrong += value != -1;
                    continue;
                }
                // A centre within a millionth of a cell of a cell's edge may go either way.
                auto nearEdge = [](double at) { return std::fabs(at - std::round(at)) < 1e-6; };
                if (nearEdge(x) || nearEdge(y)) {
                    continue;
                }
                ++judged;
                wrong += value != viewer.form.state().elevation.at(static_cast<int>(x) + 1,
                                                                   static_cast<int>(y) + 1);
            }
        }
        // Zero wrong cells would mean little if few were compared, so more than 30000 must have
        // been judged; the sheet itself has 40000.
        EXPECT_GT(judged, 30000) << label;
        EXPECT_EQ(wrong, 0) << label;
    }
}

TEST(Export, MistakesAndUnusableSheetsWriteNothing) {
    const fs::path folder = fixture::freshFolder("export-refused");
    const fs::path sheet = coneWithAGap().writeTo(folder / "523877.mem");
    fixture::writeBytes(folder / "short.mem", "523877");
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Five cases are mistakes in the arguments and end with 2; the last has good arguments but a
    // six-byte file for a sheet, and ends with 1. EPSG:5773 is a real code, but for heights only,
    // so it offers no horizontal system to warp onto.
    const std::vector<Case> cases{
        {"not a .tif",
         {"export", sheet.string(), (folder / "out.png").string()},
         2,
         "must end in .tif"},
        {"over its input", {"export", sheet.string(), sheet.string()}, 2, "memtool: "},
        {"unknown datum",
         {"export", sheet.string(), (folder / "out.tif").string(), "--datum", "x"},
         2,
         "--datum wants"},
        {"a code without EPSG:",
         {"export", sheet.string(), (folder / "out.tif").string(), "--crs", "6668"},
         2,
         "--crs wants an EPSG code"},
        {"no horizontal system",
         {"export", sheet.string(), (folder / "out.tif").string(), "--crs", "EPSG:5773"},
         2,
         "--crs EPSG:5773: GDAL knows no geographic or projected"},
        {"not a sheet",
         {"export", (folder / "short.mem").string(), (folder / "out.tif").string()},
         1,
         (folder / "short.mem").string()},
    };
    for (const Case& c : cases) {
        fixture::ProgramRun run = memtool(c.arguments, folder);
        EXPECT_EQ(run.end.exitStatus, c.status) << c.label << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.label << ": " << run.err;
        EXPECT_FALSE(fs::exists(folder / "out.tif")) << c.label;
        EXPECT_FALSE(fs::exists(folder / "out.png")) << c.label;
    }
}

}  // namespace
