// A geological map file on the handouts: the page's legend and map, the worksheet, the block and
// the window's page of a map 地質図 drew, judged against the units a layer-cake cut by a fault
// puts on each cell, worked out here from the sheet's heights alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "geomap/PageGeology.h"
#include "handouts/MapPage.h"
#include "sheet/ViewerSheet.h"
#include "support/MemtoolInProcess.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"
#include "viewer/HandoutsSave.h"
#include "viewer/ViewerLayout.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
const fs::path kNeighbour = fs::path(TOLMAR_SAMPLES) / "5238/523876.mem";

// Two level contacts, at 700.5 m and 500.5 m, and a vertical fault along row 100 whose northern
// block went down 100 m: a cell's unit follows from its height and its side alone.
constexpr double kUpperBase = 700.5, kMiddleBase = 500.5, kThrow = 100;
constexpr std::uint32_t kColours[] = {0xe0c070, 0x70a0e0, 0xa0e070};
const char* const kNames[] = {"Upper", "Middle", "Lower"};

// `down`: the side the fault threw down; `unconformable`: whether the Middle's base is an
// unconformity.
fs::path writeLayerCake(const fs::path& folder, const fs::path& sheet = kGotemba,
                        const std::string& down = "N", bool unconformable = false) {
    const fs::path map = folder / "cake.json";
    fixture::writeBytes(map, R"({"sheet": ")" + sheet.string() + R"(",
  "units": [{"name": "Upper", "colour": "#e0c070"}, {"name": "Middle", "colour": "#70a0e0"},
            {"name": "Lower", "colour": "#a0e070"}],
  "contacts": [{"base_of": "Upper", "at": [100, 100, 700.5], "strike": "EW", "dip": "0"},
               {"base_of": "Middle", "at": [100, 100, 500.5], "strike": "EW", "dip": "0",
                "unconformity": )" +
                                 (unconformable ? "true" : "false") + R"(}],
  "faults": [{"name": "F1", "at": [200, 199], "strike": "EW", "dip": "90N", "throw": 100,
              "down": ")" + down +
                                 R"("}]}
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

// The map laid on square 50 m cells and its page in Japanese.
struct LaidCake {
    std::unique_ptr<sheet::ViewerSheet> sheet = sheet::readViewerSheet(kGotemba);
    geology::GridFrame frame = geology::GridFrame::squareCells(50);
    geomap::PageGeology geology;
    handouts::Page page;

    explicit LaidCake(const fs::path& map)
        : geology(geomap::layMap(geomap::readMapFile(map), sheet->elevation,
                                 {frame, std::nullopt, std::nullopt, true}, "cake.json"),
                  sheet->elevation, frame, {50, 50}) {
        const handouts::PageSheet pageSheet{sheet->elevation, "523877", "御殿場", frame,
                                            std::nullopt,     50,       50,       false};
        handouts::PageOptions options;
        options.say = [](const char* source) { return std::string(source); };
        page = handouts::mapPage(pageSheet, {handouts::Drawing::geology, 100, &geology, false},
                                 options);
    }
    // Where the map's cells lie: the fill's picture spans them.
    handouts::ImageItem cells() const {
        for (const handouts::Page::Item& item : page.items) {
            if (item.image && item.image->pixels->width() == 200) {
                return *item.image;
            }
        }
        ADD_FAILURE() << "no fill";
        return {};
    }
    geo::SheetPoint onSheet(handouts::PagePoint p) const {
        const handouts::ImageItem fill = cells();
        return {(p.x - fill.left) / fill.width * 200, (p.y - fill.top) / fill.height * 200};
    }
    std::vector<handouts::PathItem> pathsStroked(const handouts::Stroke& stroke) const {
        std::vector<handouts::PathItem> paths;
        for (const handouts::Page::Item& item : page.items) {
            if (item.path && item.path->stroke && item.path->stroke->colour == stroke.colour &&
                item.path->stroke->widthMm == stroke.widthMm &&
                item.path->stroke->dashMm == stroke.dashMm) {
                paths.push_back(*item.path);
            }
        }
        return paths;
    }
};

double distanceToLine(handouts::PagePoint p, const std::vector<handouts::PagePoint>& line) {
    double nearest = 1e9;
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
        const handouts::PagePoint a = line[k], b = line[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, span = dx * dx + dy * dy;
        const double t =
            span > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / span, 0.0, 1.0) : 0;
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return nearest;
}

// A fault's trace on the page carries ticks along its length, each rooted on the trace and
// reaching into the block the fault threw down: the one the map puts the far side of that name
// in, judged by the map's own blocks below the tick's end.
TEST(MapFileHandouts, AFaultsTicksStandOnItsDownthrownSide) {
    for (const char* down : {"N", "S"}) {
        SCOPED_TRACE(down);
        const fs::path folder = fixture::freshFolder(std::string("map-file-ticks-") + down);
        const LaidCake cake(writeLayerCake(folder, kGotemba, down));
        const handouts::Stroke fault{ui::kBlack, 0.6, 0};
        std::vector<handouts::PathItem> traces, ticks;
        for (handouts::PathItem& path : cake.pathsStroked(fault)) {
            (path.points.size() > 2 ? traces : ticks).push_back(std::move(path));
        }
        ASSERT_FALSE(traces.empty());
        const bool north = std::string(down) == "N";
        const int thrown = cake.geology.unitAt(100, north ? 20 : 180, 1000).block;
        const int other = cake.geology.unitAt(100, north ? 180 : 20, 1000).block;
        ASSERT_NE(thrown, other);
        double west = 1e9, east = -1e9;
        std::size_t judged = 0;
        for (const handouts::PathItem& tick : ticks) {
            bool onTrace = false;
            for (const handouts::PathItem& trace : traces) {
                onTrace = onTrace || distanceToLine(tick.points[0], trace.points) < 1e-9;
            }
            if (!onTrace) {
                continue;  // the legend's sample
            }
            const geo::SheetPoint root = cake.onSheet(tick.points[0]);
            const geo::SheetPoint end = cake.onSheet(tick.points[1]);
            EXPECT_NEAR(std::abs(end.y - root.y), std::hypot(end.x - root.x, end.y - root.y), 1e-6)
                << "square to the east-west trace";
            EXPECT_EQ(cake.geology.unitAt(end.x, end.y, 1000).block, thrown)
                << root.x << "," << root.y << " to " << end.x << "," << end.y;
            west = std::min(west, root.x);
            east = std::max(east, root.x);
            ++judged;
        }
        EXPECT_GE(judged, 6u);
        EXPECT_LT(west, 40);  // along the whole trace
        EXPECT_GT(east, 160);
    }
}

// An unconformity is drawn apart from a contact, on its own line, and the legend says which is
// which in either language.
TEST(MapFileHandouts, AnUnconformityIsDrawnAsOneAndNamedInTheLegend) {
    const fs::path folder = fixture::freshFolder("map-file-unconformity");
    const fs::path map = writeLayerCake(folder, kGotemba, "N", true);
    const LaidCake cake(map);
    const handouts::Stroke contact{ui::kBlack, 0.25, 0};
    std::optional<handouts::Stroke> unconformity;
    // The contacts' lines: each lies on its base's height, the Middle's (500.5 m south of the
    // fault) drawn otherwise than the Upper's (700.5 m).
    for (const handouts::Page::Item& item : cake.page.items) {
        if (!item.path || !item.path->stroke || item.path->points.size() <= 2) {
            continue;
        }
        const handouts::PathItem& path = *item.path;
        const geo::SheetPoint at = cake.onSheet(path.points[path.points.size() / 2]);
        const int column = static_cast<int>(std::floor(at.x + 0.5)) + 1;
        const int row = static_cast<int>(std::floor(at.y + 0.5)) + 1;
        if (row < 110 || column < 3 || column > 198 || row > 198) {
            continue;
        }
        const double height = cake.sheet->elevation.at(column, row);
        if (std::abs(height - kMiddleBase) < 15) {
            if (!unconformity) {
                unconformity = *path.stroke;
            }
            EXPECT_EQ(path.stroke->colour, unconformity->colour);
            EXPECT_EQ(path.stroke->dashMm, unconformity->dashMm);
        } else if (std::abs(height - kUpperBase) < 15) {
            EXPECT_EQ(path.stroke->colour, contact.colour);
            EXPECT_EQ(path.stroke->dashMm, contact.dashMm);
        }
    }
    ASSERT_TRUE(unconformity);
    EXPECT_TRUE(unconformity->colour != contact.colour || unconformity->dashMm != contact.dashMm);
    // The legend's sample of that line, its caption beside it.
    bool named = false;
    for (const handouts::PathItem& sample : cake.pathsStroked(*unconformity)) {
        if (sample.points.size() != 2) {
            continue;
        }
        for (const handouts::Page::Item& item : cake.page.items) {
            named = named || (item.text && item.text->text == "不整合" &&
                              std::abs(item.text->at.x - sample.points[1].x - 2) < 0.01);
        }
    }
    EXPECT_TRUE(named);

    const fs::path pdf = folder / "page.pdf";
    for (const char* lang : {"ja", "en"}) {
        ASSERT_EQ(fixture::runMemtool({"page", kGotemba.string(), pdf.string(), "--kind", "geology",
                                       map.string(), "--lang", lang})
                      .status,
                  0);
        const std::string text = commandOutput("pdftotext -raw '" + pdf.string() + "' -");
        for (const char* said : std::string(lang) == "ja"
                                    ? std::vector<const char*>{"不整合", "断層（ひげは落ちた側）"}
                                    : std::vector<const char*>{
                                          "unconformity", "fault (ticks on the downthrown side)"}) {
            EXPECT_NE(text.find(said), std::string::npos) << said << " in\n" << text;
        }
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

// 立体図 lays the map once and turns it: at every step of a drag its picture is the one the
// block of the window's drawing has at that view, made from nothing; a map changed while the
// window is open shows from the next drag on.
TEST(MapFileHandouts, TheBlockWindowTurnsTheMapAsAFreshBlockWouldShowIt) {
    const fs::path folder = fixture::freshFolder("map-file-block-window");
    fixture::ViewerHarness v;
    v.window = ui::ScriptedWindow({viewer::mainWindowLayout(viewer::tolmarParams),
                                   viewer::sectionWindowLayout(viewer::tolmarParams),
                                   viewer::intervalDialogLayout(), viewer::blockWindowLayout()});
    v.form.load();
    v.open(kGotemba);
    v.form.geomapClick();
    v.window.openDialogAnswers.push_back(writeLayerCake(folder / "north").string());
    v.form.geoMap().openFile();
    ASSERT_TRUE(v.form.geoMap().drawn());
    const auto fresh = [&v]() {
        const viewer::WindowDrawing drawing = viewer::windowDrawing(v.form, false);
        return handouts::drawBlock(handouts::blockScene(*drawing.sheet, drawing.choice),
                                   v.form.blockWindow().view())
            .picture;
    };
    v.form.blockClick();
    ASSERT_NE(v.form.blockWindow().picture(), nullptr);
    EXPECT_TRUE(*v.form.blockWindow().picture() == fresh());
    struct Drag {
        float fromX, fromY;
        std::vector<std::pair<float, float>> steps;
    };
    const Drag drags[] = {{100, 100, {{160, 100}, {220, 130}}},
                          {300, 200, {{250, 120}, {180, 60}}},
                          {50, 400, {{330, 380}}}};
    for (const Drag& drag : drags) {
        v.form.form4MouseDown(1, drag.fromX, drag.fromY);
        for (const auto& step : drag.steps) {
            v.form.form4MouseMove(1, step.first, step.second);
            ASSERT_TRUE(*v.form.blockWindow().picture() == fresh())
                << v.form.blockWindow().view().azimuth << "/"
                << v.form.blockWindow().view().altitude;
        }
        v.form.form4MouseUp(1, drag.steps.back().first, drag.steps.back().second);
    }

    const ui::Canvas before = *v.form.blockWindow().picture();
    v.window.openDialogAnswers.push_back(writeLayerCake(folder / "south", kGotemba, "S").string());
    v.form.geoMap().openFile();
    v.form.form4MouseDown(1, 10, 10);
    v.form.form4MouseUp(1, 10, 10);
    EXPECT_FALSE(*v.form.blockWindow().picture() == before);
    EXPECT_TRUE(*v.form.blockWindow().picture() == fresh());
}

}  // namespace
