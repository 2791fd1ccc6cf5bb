// A geological map file on the handouts: the page's legend and map, the worksheet, the block and
// the window's page of a map 地質図 drew, judged against the units a layer-cake cut by a fault
// puts on each cell, worked out here from the sheet's heights alone.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "geomap/PageGeology.h"
#include "sheet/ViewerSheet.h"
#include "support/MemtoolInProcess.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
const fs::path kNeighbour = fs::path(TOLMAR_SAMPLES) / "5238/523876.mem";

// Two level contacts, at 700.5 m and 500.5 m, and a vertical fault along row 100 whose northern
// block went down 100 m: a cell's unit follows from its height and its side alone.
constexpr double kUpperBase = 700.5, kMiddleBase = 500.5, kThrow = 100;
constexpr std::uint32_t kColours[] = {0xe0c070, 0x70a0e0, 0xa0e070};
const char* const kNames[] = {"Upper", "Middle", "Lower"};

fs::path writeLayerCake(const fs::path& folder, const fs::path& sheet = kGotemba) {
    const fs::path map = folder / "cake.json";
    fixture::writeBytes(map, R"({"sheet": ")" + sheet.string() + R"(",
  "units": [{"name": "Upper", "colour": "#e0c070"}, {"name": "Middle", "colour": "#70a0e0"},
            {"name": "Lower", "colour": "#a0e070"}],
  "contacts": [{"base_of": "Upper", "at": [100, 100, 700.5], "strike": "EW", "dip": "0"},
               {"base_of": "Middle", "at": [100, 100, 500.5], "strike": "EW", "dip": "0"}],
  "faults": [{"name": "F1", "at": [200, 199], "strike": "EW", "dip": "90N", "throw": 100,
              "down": "N"}]}
)");
    return map;
}

// The unit of a cell, or none for a cell without data; cells within 3 rows of the fault are
// left out, where the fault's trace may pass either side of a centre.
std::optional<std::size_t> expectedUnit(const sheet::ElevationGrid& ground, int column, int row) {
    const std::int16_t g = ground.at(column, row);
    const double drop = row < 100 ? kThrow : 0;
    if (g < 0) {
        return std::nullopt;
    }
    return g >= kUpperBase - drop ? 0 : g >= kMiddleBase - drop ? 1 : 2;
}
bool nearTheFault(int row) {
    return std::abs(row - 100) <= 3;
}

std::string commandOutput(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t n = 0;
    while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, n);
    }
    if (pipe) {
        pclose(pipe);
    }
    return text;
}

// The map's cells as the PDF holds them: its one picture, a pixel a cell, taken out by poppler
// as it is stored.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::uint32_t at(int x, int y) const {
        const std::size_t k = (static_cast<std::size_t>(y) * width + x) * 3;
        return (std::uint32_t{rgb[k]} << 16) | (std::uint32_t{rgb[k + 1]} << 8) | rgb[k + 2];
    }
};
Picture cellsOf(const fs::path& pdf, int page) {
    const fs::path prefix = pdf.parent_path() / (pdf.stem().string() + "-image");
    commandOutput("pdfimages -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                  pdf.string() + "' '" + prefix.string() + "'");
    std::ifstream in(prefix.string() + "-000.ppm", std::ios::binary);
    std::string magic;
    int depth = 0;
    Picture picture;
    in >> magic >> picture.width >> picture.height >> depth;
    in.get();
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()),
            static_cast<std::streamsize>(picture.rgb.size()));
    EXPECT_EQ(magic, "P6");
    return picture;
}

void expectTheLayerCake(const Picture& cells, const sheet::ElevationGrid& ground) {
    ASSERT_EQ(cells.width, 200);
    ASSERT_EQ(cells.height, 200);
    std::size_t seen[3] = {};
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            const std::optional<std::size_t> unit = expectedUnit(ground, column, row);
            if (nearTheFault(row) || !unit) {
                continue;
            }
            ASSERT_EQ(cells.at(column - 1, row - 1), kColours[*unit]) << column << "," << row;
            ++seen[*unit];
        }
    }
    for (std::size_t count : seen) {
        EXPECT_GT(count, 500u);  // every unit shows, so each was judged
    }
}

TEST(MapFileHandouts, ThePageShowsEachUnitWhereTheMapPutsItAndNamesThemInOrder) {
    const fs::path folder = fixture::freshFolder("map-file-page");
    const fs::path map = writeLayerCake(folder);
    const fs::path pdf = folder / "page.pdf";
    const auto run =
        fixture::runMemtool({"page", kGotemba.string(), pdf.string(), "--kind", "geology",
                             map.string(), "--section", "20,20", "380,380"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::unique_ptr<sheet::ViewerSheet> sheet = sheet::readViewerSheet(kGotemba);
    expectTheLayerCake(cellsOf(pdf, 1), sheet->elevation);
    const std::string text = commandOutput("pdftotext -raw '" + pdf.string() + "' -");
    std::size_t at = 0;
    for (const char* name : kNames) {
        at = text.find(name, at);
        ASSERT_NE(at, std::string::npos) << name << " in order in\n" << text;
    }

    // The worksheet: the exercise without the geology, the answer with it.
    const fs::path worksheet = folder / "worksheet.pdf";
    ASSERT_EQ(fixture::runMemtool({"page", kGotemba.string(), worksheet.string(), "--kind",
                                   "geology", map.string(), "--worksheet"})
                  .status,
              0);
    const std::string exercise =
        commandOutput("pdftotext -f 1 -l 1 '" + worksheet.string() + "' -");
    EXPECT_EQ(exercise.find("Middle"), std::string::npos) << exercise;
    expectTheLayerCake(cellsOf(worksheet, 2), sheet->elevation);
}

// The block's walls are coloured by the unit at each point below the ground: the layer-cake's
// bases stand at their heights on either side of the fault, and its blocks differ across it.
TEST(MapFileHandouts, TheBlocksWallsCarryTheMapsUnitsAtTheirHeights) {
    const fs::path folder = fixture::freshFolder("map-file-block");
    const fs::path map = writeLayerCake(folder);
    const auto run =
        fixture::runMemtool({"block", kGotemba.string(), (folder / "block.png").string(), "--kind",
                             "geology", map.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fixture::bytesOf(folder / "block.png").substr(1, 3), "PNG");

    const std::unique_ptr<sheet::ViewerSheet> sheet = sheet::readViewerSheet(kGotemba);
    const geology::GridFrame square = geology::GridFrame::squareCells(50);
    const geomap::PageGeology geology(
        geomap::layMap(geomap::readMapFile(map), sheet->elevation,
                       {square, std::nullopt, std::nullopt, true}, "cake.json"),
        sheet->elevation, square, {50, 50});
    for (const double x : {0.5, 99.5, 199.5}) {
        for (const double y : {0.5, 60.5, 140.5, 199.5}) {
            const double drop = y < 99 ? kThrow : 0;
            for (double height = 0; height <= 1500; height += 7) {
                const handouts::PointUnit unit = geology.unitAt(x, y, height);
                const int expected = height >= kUpperBase - drop    ? 0
                                     : height >= kMiddleBase - drop ? 1
                                                                    : 2;
                ASSERT_EQ(unit.unit, expected) << x << "," << y << " at " << height;
                EXPECT_EQ(unit.block == geology.unitAt(x, 199.5, height).block, y > 101);
            }
        }
    }
}

TEST(MapFileHandouts, AMapFileThatCannotBeUsedIsSaidAndNothingIsWritten) {
    const fs::path folder = fixture::freshFolder("map-file-refused");
    const fs::path other = writeLayerCake(folder / "other", kNeighbour);
    const fs::path broken = folder / "broken.json";
    fixture::writeBytes(broken, R"({"sheet": ")" + kGotemba.string() + R"(", "units": [)");
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const std::string out = (folder / "out.pdf").string();
    const Case cases[] = {
        {{"page", kGotemba.string(), out, "--kind", "geology", other.string()},
         "the map is of the sheet " + kNeighbour.string() + ", not of " + kGotemba.string()},
        {{"page", kGotemba.string(), out, "--kind", "geology", broken.string()}, "broken.json"},
        {{"block", kGotemba.string(), out, "--kind", "geology", other.string()},
         "the map is of the sheet"},
        {{"model", kGotemba.string(), (folder / "cards").string(), "--interval", "100", "--map",
          other.string()},
         "the map is of the sheet"},
        {{"model", kGotemba.string(), (folder / "cards").string(), "--interval", "100", "--map",
          broken.string()},
         "broken.json"},
    };
    for (const Case& c : cases) {
        const auto run = fixture::runMemtool(c.arguments);
        EXPECT_EQ(run.status, 1) << c.said;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(folder / "cards"));
    }
}

// PDF保存 of a map 地質図 drew: the page's cells are the map's units, laid on the window's own
// square cells (the level contacts put them where the ground frame would too).
TEST(MapFileHandouts, TheWindowsPageOfADrawnMapIsTheMap) {
    const fs::path folder = fixture::freshFolder("map-file-window");
    const fs::path map = writeLayerCake(folder);
    fixture::ViewerHarness v;
    v.open(kGotemba);
    v.form.geomapClick();
    v.window.openDialogAnswers.push_back(map.string());
    v.form.geoMap().openFile();
    ASSERT_TRUE(v.form.geoMap().drawn());
    const fs::path pdf = folder / "window.pdf";
    v.window.saveDialogAnswers.push_back(pdf.string());
    v.window.messages.clear();
    v.form.savepdfClick();
    ASSERT_TRUE(v.window.messages.empty()) << v.window.messages[0].text;
    expectTheLayerCake(cellsOf(pdf, 1), v.form.state().elevation);
}

}  // namespace
