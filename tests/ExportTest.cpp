#include <gtest/gtest.h>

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
    ASSERT_EQ(raster.width, 200);
    ASSERT_EQ(raster.height, 200);
    ASSERT_EQ(raster.band.size(), 200u * 200u);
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
