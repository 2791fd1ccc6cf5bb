// The handouts judged from outside: the pages read back by poppler's text extractor and
// measured against PROJ's geodesics on the datum's ellipsoid, the blocks against the heights a
// plane gives and against rays cast through the ground on their own.

#include <geodesic.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "geology/Plane.h"
#include "handouts/BedsMap.h"
#include "handouts/BlockDiagram.h"
#include "sheet/ViewerSheet.h"
#include "support/MemtoolInProcess.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
// 523877 spans 35°15′–35°20′ N and 138°52′30″–139°00′ E on the Tokyo datum.
constexpr double kWest = 138.875, kEast = 139.0, kNorth = 35.0 + 20.0 / 60, kSouth = 35.25;
constexpr double kMmPerPoint = 25.4 / 72;

fs::path scratch(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("tolmar-handouts-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder / name;
}

std::string commandOutput(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return text;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, n);
    }
    pclose(pipe);
    return text;
}

// A word of the page as poppler reads it, millimetres from the top left.
struct Word {
    std::string text;
    double left, top, right, bottom;
    double x() const { return (left + right) / 2; }
    double y() const { return (top + bottom) / 2; }
};

std::vector<Word> wordsOf(const fs::path& pdf, bool raw, int page = 1) {
    const std::string text =
        commandOutput("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                      (raw ? " -raw" : "") + " -bbox '" + pdf.string() + "' -");
    static const std::regex kWord(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kWord);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({m[5], std::stod(m[1]) * kMmPerPoint, std::stod(m[2]) * kMmPerPoint,
                         std::stod(m[3]) * kMmPerPoint, std::stod(m[4]) * kMmPerPoint});
    }
    return words;
}

// "138°54′" or "35°17′30″" in degrees; nothing for another word.
std::optional<double> angleOf(const std::string& text) {
    static const std::regex kAngle(R"((\d+)°(\d+)′(?:(\d+)″)?)");
    std::smatch m;
    if (!std::regex_match(text, m, kAngle)) {
        return std::nullopt;
    }
    return std::stod(m[1]) + std::stod(m[2]) / 60 + (m[3].matched ? std::stod(m[3]) / 3600 : 0);
}

// Where the map lies on the page, from its graticule's labels: the longitude of an x and the
// latitude of a y, fitted to the labels along the top and the left edge.
struct Graticule {
    double lonAt0, lonPerMm;  // longitude = lonAt0 + x * lonPerMm
    double latAt0, latPerMm;
    double topEdge;                              // the labels' line above the map
    std::vector<std::pair<double, double>> top;  // (x, longitude) of the top edge's labels
};

std::pair<double, double> fit(const std::vector<std::pair<double, double>>& points) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(points.size());
    for (auto [x, y] : points) {
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return {(sy - slope * sx) / n, slope};
}

Graticule graticuleOf(const std::vector<Word>& words) {
    double topmost = 1e9, leftmost = 1e9;
    for (const Word& w : words) {
        if (angleOf(w.text) && w.right - w.left > w.bottom - w.top) {
            topmost = std::min(topmost, w.y());
        } else if (angleOf(w.text)) {
            leftmost = std::min(leftmost, w.x());
        }
    }
    Graticule g{};
    std::vector<std::pair<double, double>> left;
    for (const Word& w : words) {
        if (!angleOf(w.text)) {
            continue;
        }
        if (std::abs(w.y() - topmost) < 0.5 && w.right - w.left > w.bottom - w.top) {
            g.top.emplace_back(w.x(), *angleOf(w.text));
        } else if (std::abs(w.x() - leftmost) < 0.5) {
            left.emplace_back(w.y(), *angleOf(w.text));
        }
    }
    EXPECT_GE(g.top.size(), 3u);
    EXPECT_GE(left.size(), 3u);
    std::sort(g.top.begin(), g.top.end());
    std::tie(g.lonAt0, g.lonPerMm) = fit(g.top);
    std::tie(g.latAt0, g.latPerMm) = fit(left);
    g.topEdge = topmost;
    return g;
}

double geodesicMetres(double lonA, double latA, double lonB, double latB) {
    geod_geodesic bessel;
    geod_init(&bessel, 6377397.155, 1 / 299.1528128);
    double s = 0, a1 = 0, a2 = 0;
    geod_inverse(&bessel, latA, lonA, latB, lonB, &s, &a1, &a2);
    return s;
}

fs::path madePage(const std::string& name, std::vector<std::string> options) {
    const fs::path pdf = scratch(name);
    options.insert(options.begin(), {"page", kGotemba.string(), pdf.string()});
    const fixture::MemtoolOutcome run = fixture::runMemtool(options);
    EXPECT_EQ(run.status, 0) << run.err;
    return pdf;
}

struct PageCase {
    const char* name;
    std::vector<std::string> options;
    std::optional<int> statedScale;
};

class Pages : public ::testing::TestWithParam<PageCase> {};

// A kilometre of the scale bar is a kilometre of ground at the scale the map is drawn at: the
// map's scale measured between its outermost longitude labels against the geodesic between
// those meridians along the sheet's north edge.
TEST_P(Pages, TheScaleBarsKilometreIsAKilometreOfGround) {
    const fs::path pdf = madePage(std::string(GetParam().name) + ".pdf", GetParam().options);
    const std::vector<Word> words = wordsOf(pdf, false);
    const Graticule g = graticuleOf(words);
    const auto [xWest, lonWest] = g.top.front();
    const auto [xEast, lonEast] = g.top.back();
    const double groundPerPaper =
        geodesicMetres(lonWest, kNorth, lonEast, kNorth) / ((xEast - xWest) / 1000);
    if (GetParam().statedScale) {
        EXPECT_NEAR(groundPerPaper / *GetParam().statedScale, 1, 0.005);
    }
    const Word* km = nullptr;
    for (const Word& w : words) {
        if (w.text == "km") {
            km = &w;
        }
    }
    ASSERT_NE(km, nullptr);
    std::optional<double> zero, one;
    for (const Word& w : words) {
        if (std::abs(w.bottom - km->bottom) < 0.2 && w.x() < km->x()) {
            if (w.text == "0") {
                zero = w.x();
            } else if (w.text == "1") {
                one = w.x();
            }
        }
    }
    ASSERT_TRUE(zero && one);
    EXPECT_NEAR((*one - *zero) / 1000 * groundPerPaper, 1000, 5);
}

// The page is the paper's size, and nothing is drawn in its margins.
TEST_P(Pages, ThePageIsThePapersAndKeepsItsMargins) {
    const fs::path pdf = madePage(std::string(GetParam().name) + "-paper.pdf", GetParam().options);
    const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
    const std::smatch size = [&] {
        std::smatch m;
        std::regex_search(info, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
        return m;
    }();
    ASSERT_EQ(size.size(), 3u) << info;
    const bool a3 = std::find(GetParam().options.begin(), GetParam().options.end(), "A3") !=
                    GetParam().options.end();
    const bool landscape = std::find(GetParam().options.begin(), GetParam().options.end(),
                                     "--landscape") != GetParam().options.end();
    double width = a3 ? 297 : 210, height = a3 ? 420 : 297;
    if (landscape) {
        std::swap(width, height);
    }
    EXPECT_NEAR(std::stod(size[1]) * kMmPerPoint, width, 0.1);
    EXPECT_NEAR(std::stod(size[2]) * kMmPerPoint, height, 0.1);
    // Drawn at 2 pixels a millimetre, grey: every pixel in the 10 mm margins is white.
    const fs::path picture = scratch(std::string(GetParam().name) + "-paper");
    commandOutput("pdftoppm -r 50.8 -gray -singlefile '" + pdf.string() + "' '" + picture.string() +
                  "'");
    std::ifstream pgm(picture.string() + ".pgm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, most = 0;
    pgm >> magic >> w >> h >> most;
    pgm.get();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h);
    pgm.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    ASSERT_EQ(magic, "P5");
    int inked = 0, inMargin = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixels[static_cast<std::size_t>(y) * w + x] < 250) {
                ++inked;
                inMargin += x < 19 || y < 19 || x >= w - 19 || y >= h - 19;
            }
        }
    }
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(inMargin, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Handouts, Pages,
    ::testing::Values(PageCase{"contour-a4", {"--interval", "20"}, std::nullopt},
                      PageCase{"contour-a3-landscape",
                               {"--interval", "40", "--paper", "A3", "--landscape", "--scale",
                                "1:50000"},
                               50000},
                      PageCase{"beds-a3-section",
                               {"--kind", "beds", "--at", "140,200", "--strike", "N18E", "--dip",
                                "30E", "--beds", "40,60", "--paper", "A3", "--section", "20,200",
                                "380,220", "--lang", "ja", "--structure-contours"},
                               std::nullopt}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The heights written along the index contours are those of the contours they sit on: the
// ground under each label, read from the sheet, is nearer its height than any other contour's.
void expectLabelsOnTheirContours(const std::string& name, const std::vector<std::string>& options,
                                 int interval) {
    const fs::path pdf = madePage(name + "-labels.pdf", options);
    const Graticule g = graticuleOf(wordsOf(pdf, false));
    const std::unique_ptr<sheet::ViewerSheet> sheet = sheet::readViewerSheet(kGotemba);
    auto groundAt = [&](double x, double y) {  // bilinear between the cells' centres
        const int c = std::clamp(static_cast<int>(std::floor(x + 0.5)), 1, 199);
        const int r = std::clamp(static_cast<int>(std::floor(y + 0.5)), 1, 199);
        const double u = x - (c - 0.5), v = y - (r - 0.5);
        auto h = [&](int i, int j) { return double(sheet->elevation.at(i, j)); };
        return (1 - u) * (1 - v) * h(c, r) + u * (1 - v) * h(c + 1, r) + (1 - u) * v * h(c, r + 1) +
               u * v * h(c + 1, r + 1);
    };
    // Labels set along a line come out a character at a time: the characters of one label follow
    // each other, close together.
    std::vector<std::vector<Word>> labels;
    const Word* previous = nullptr;
    for (const Word& w : wordsOf(pdf, true)) {
        const bool digits = !w.text.empty() && std::all_of(w.text.begin(), w.text.end(), ::isdigit);
        if (!digits) {
            previous = nullptr;
            continue;
        }
        if (previous && std::hypot(w.x() - previous->x(), w.y() - previous->y()) < 2.5) {
            labels.back().push_back(w);
        } else {
            labels.push_back({w});
        }
        previous = &labels.back().back();
    }
    int checked = 0;
    for (const std::vector<Word>& label : labels) {
        std::string text;
        double x = 0, y = 0;
        for (const Word& w : label) {
            text += w.text;
            x += w.x() / label.size();
            y += w.y() / label.size();
        }
        const double lon = g.lonAt0 + x * g.lonPerMm, lat = g.latAt0 + y * g.latPerMm;
        const double gx = (lon - kWest) / (kEast - kWest) * 200;
        const double gy = (kNorth - lat) / (kNorth - kSouth) * 200;
        if (gx < 1 || gx > 199 || gy < 1 || gy > 199 || y < g.topEdge + 3) {
            continue;  // the legend's, the section's and the frame's numbers
        }
        const int height = std::stoi(text);
        EXPECT_EQ(height % (5 * interval), 0) << text;
        EXPECT_LT(std::abs(groundAt(gx, gy) - height), interval / 2.0)
            << text << " at " << gx << "," << gy;
        ++checked;
    }
    EXPECT_GE(checked, 6);
}

TEST(Handouts, ContourLabelsAreTheHeightsOfTheirContours) {
    expectLabelsOnTheirContours("a4", {"--interval", "20"}, 20);
    expectLabelsOnTheirContours("a3", {"--interval", "40", "--paper", "A3", "--landscape"}, 40);
}

TEST(Handouts, AWorksheetIsAnExerciseAndItsAnswer) {
    const fs::path pdf =
        madePage("worksheet.pdf", {"--kind", "beds", "--at", "140,200", "--strike", "N18E", "--dip",
                                   "30E", "--beds", "40,60", "--worksheet", "--lang", "en"});
    EXPECT_TRUE(std::regex_search(commandOutput("pdfinfo '" + pdf.string() + "'"),
                                  std::regex(R"(Pages:\s+2\n)")));
    const std::string exercise = commandOutput("pdftotext -f 1 -l 1 '" + pdf.string() + "' -");
    const std::string answer = commandOutput("pdftotext -f 2 -l 2 '" + pdf.string() + "' -");
    // The answer names the beds; the exercise keeps them to itself.
    EXPECT_EQ(exercise.find("Bed 1"), std::string::npos) << exercise;
    EXPECT_NE(answer.find("Bed 1"), std::string::npos) << answer;
}

TEST(Handouts, MistakesOfTheCommandLineWriteNothing) {
    struct Case {
        std::vector<std::string> options;
        const char* says;
    };
    const Case cases[] = {
        {{"page", kGotemba.string(), "OUT.pdf", "--kind", "beds"}, "wants the plane"},
        {{"page", kGotemba.string(), "OUT.pdf", "--contact", "Upper"},
         "--contact goes with a map file"},
        {{"page", kGotemba.string(), "OUT.pdf", "--scale", "1:25000"}, "does not fit"},
        {{"page", kGotemba.string(), "OUT.pdf", "--worksheet"}, "wants a plane"},
        {{"page", kGotemba.string(), "OUT.png"}, "must end in .pdf or .svg"},
        {{"block", kGotemba.string(), "OUT.png", "--view", "225/0"}, "--view"},
        {{"block", kGotemba.string(), "OUT.bmp"}, "must end in .png, .svg or .pdf"},
        {{"block", kGotemba.string(), "OUT.png", "--kind", "geology", "map.json", "--contact",
          "Upper"},
         "a block shows no structure contours"},
        {{"page", kGotemba.string(), "OUT.pdf", "--kind", "geology", "map.json", "--contact",
          "Upper"},
         "--contact chooses the contact of --structure-contours"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> options = c.options;
        const fs::path out = scratch(options[2]);
        fs::remove(out);
        options[2] = out.string();
        const fixture::MemtoolOutcome run = fixture::runMemtool(options);
        EXPECT_EQ(run.status, 2) << options[2];
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out));
    }
}

// A synthetic sheet for the blocks: heights by cell.
std::unique_ptr<sheet::ElevationGrid> groundOf(const std::function<double(int, int)>& height) {
    auto ground = std::make_unique<sheet::ElevationGrid>();
    for (int c = 1; c <= 200; ++c) {
        for (int r = 1; r <= 200; ++r) {
            ground->set(c, r, static_cast<std::int16_t>(std::lround(height(c, r))));
        }
    }
    return ground;
}

geology::GridFrame fiftyMetreCells() {
    return geology::GridFrame::placed([](double x, double y) {
        return geology::FramePoint{50 * x, -50 * y};
    });
}

// Where a plane meets a wall, the wall changes colour at the plane's height there: the line drawn
// between the two sits within a pixel of where the plane projects, on every wall the viewer sees.
TEST(Handouts, ABlocksWallsChangeUnitAtThePlanesHeight) {
    const auto ground = groundOf([](int c, int r) { return 400 + 1.5 * c - 0.8 * r; });
    const geology::GridFrame frame = fiftyMetreCells();
    const geology::Plane plane =
        geology::Plane::ofAttitude({5000, -5000}, 380, 120, 2);  // dips 2° to the ESE
    const handouts::BedsMap map(*ground, plane, frame, {}, {}, [](const char* s) { return s; });
    const handouts::PageSheet sheet{*ground, "000000", "test", frame, std::nullopt, 50, 50, false};
    handouts::MapChoice choice{handouts::Drawing::geology, 20, &map, false};
    for (double azimuth : {225.0, 135.0, 315.0}) {
        handouts::BlockView view;
        view.azimuth = azimuth;
        view.shading = false;
        const handouts::BlockPicture block =
            handouts::drawBlock(handouts::blockScene(sheet, choice), view);
        // The walls seen: for the viewer in the south-west the south and west ones.
        struct Wall {
            bool alongRow;
            double fixed;
        };
        std::vector<Wall> walls;
        walls.push_back({true, azimuth > 90 && azimuth < 270 ? 199.5 : 0.5});
        walls.push_back({false, azimuth > 180 ? 0.5 : 199.5});
        int checked = 0;
        for (const Wall& wall : walls) {
            auto point = [&](double along, double h) {
                return wall.alongRow ? block.projection.project(along, wall.fixed, h)
                                     : block.projection.project(wall.fixed, along, h);
            };
            // A vertical line of the wall is a column of the picture.
            const double a = point(0, 0).x, b = (point(1, 0).x - a);
            for (double along = 10; along <= 190; along += 10) {
                const int px = static_cast<int>(std::floor(point(along, 0).x));
                const double at = (px + 0.5 - a) / b;  // the wall under the pixel's centre
                const double x = wall.alongRow ? at : wall.fixed,
                             y = wall.alongRow ? wall.fixed : at;
                const double planeHeight = plane.heightAt(frame.at(x, y));
                const double groundHeight = 400 + 1.5 * (x + 0.5) - 0.8 * (y + 0.5);
                if (planeHeight < block.projection.base() + 20 || planeHeight > groundHeight - 20) {
                    continue;  // the plane passes beneath the block or above the ground
                }
                const double expected = point(at, planeHeight).y;
                // The line between the two lies within a pixel of the plane's height; above it
                // the wall shows the unit above the plane, below it the unit below.
                double nearest = 1e9;
                const int groundRow = static_cast<int>(point(at, groundHeight).y) + 1;
                const int baseRow = static_cast<int>(point(at, block.projection.base()).y) - 2;
                for (int py = groundRow; py < baseRow; ++py) {
                    const ui::Rgb shown = block.picture.pixel(px, py);
                    if (shown == ui::kBlack) {
                        nearest = std::min(nearest, std::abs(py + 0.5 - expected));
                    } else if (py + 0.5 < expected - 1.5) {
                        EXPECT_EQ(shown, map.units()[0].colour) << px << "," << py;
                    } else if (py + 0.5 > expected + 1.5) {
                        EXPECT_EQ(shown, map.units()[1].colour) << px << "," << py;
                    }
                }
                EXPECT_LE(nearest, 1.0) << "azimuth " << azimuth << " along " << along;
                ++checked;
            }
        }
        EXPECT_GE(checked, 12) << azimuth;
    }
}

// A steep cone seen from each of the eight directions: every pixel shows what a ray cast from it
// through the ground first meets, so nothing behind the cone or on its far side shows.
TEST(Handouts, AConeSeenFromEightDirectionsShowsNoHiddenFace) {
    const double slope = std::tan(55 * std::numbers::pi / 180);
    auto cone = [&](double x, double y) {  // x, y in cells
        return std::max(100.0, 2100 - slope * 50 * std::hypot(x - 100, y - 100));
    };
    const auto ground = groundOf([&](int c, int r) { return cone(c - 0.5, r - 0.5); });
    auto h = [&](int c, int r) { return double(ground->at(c, r)); };
    // The top as the block triangulates it, and the block's walls by their colours.
    auto surface = [&](double x, double y) {
        const int c = std::clamp(static_cast<int>(std::floor(x + 0.5)), 1, 199);
        const int r = std::clamp(static_cast<int>(std::floor(y + 0.5)), 1, 199);
        const double u = x - (c - 0.5), v = y - (r - 0.5);
        return u >= v ? h(c, r) + u * (h(c + 1, r) - h(c, r)) + v * (h(c + 1, r + 1) - h(c + 1, r))
                      : h(c, r) + v * (h(c, r + 1) - h(c, r)) + u * (h(c + 1, r + 1) - h(c, r + 1));
    };
    handouts::BlockScene scene{*ground,
                               50,
                               50,
                               [](int c, int r) { return ui::rgb(c, r, 100); },
                               [](double x, double y, double) {
                                   return x < 1     ? ui::rgb(255, 0, 0)
                                          : x > 199 ? ui::rgb(0, 255, 0)
                                          : y < 1   ? ui::rgb(0, 0, 255)
                                                    : ui::rgb(255, 255, 0);
                               },
                               nullptr,
                               std::nullopt};
    for (double azimuth = 0; azimuth < 360; azimuth += 45) {
        handouts::BlockView view;
        view.azimuth = azimuth;
        view.shading = false;
        view.width = 500;
        view.height = 400;
        const handouts::BlockPicture block = handouts::drawBlock(scene, view);
        const handouts::BlockProjection& p = block.projection;
        // The projection is affine: from the picture back to the block along the line of sight.
        const auto o = p.project(0, 0, 0), ex = p.project(1, 0, 0), ey = p.project(0, 1, 0),
                   ez = p.project(0, 0, 1);
        const double m[3][3] = {{ex.x - o.x, ey.x - o.x, ez.x - o.x},
                                {ex.y - o.y, ey.y - o.y, ez.y - o.y},
                                {ex.depth - o.depth, ey.depth - o.depth, ez.depth - o.depth}};
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        auto back = [&](double sx, double sy, double d, double out[3]) {
            const double q[3] = {sx - o.x, sy - o.y, d - o.depth};
            for (int i = 0; i < 3; ++i) {
                double c[3][3];
                for (int r = 0; r < 3; ++r) {
                    for (int k = 0; k < 3; ++k) {
                        c[r][k] = k == i ? q[r] : m[r][k];
                    }
                }
                out[i] = (c[0][0] * (c[1][1] * c[2][2] - c[1][2] * c[2][1]) -
                          c[0][1] * (c[1][0] * c[2][2] - c[1][2] * c[2][0]) +
                          c[0][2] * (c[1][0] * c[2][1] - c[1][1] * c[2][0])) /
                         det;
            }
        };
        auto inside = [&](const double w[3]) {
            return w[0] >= 0.5 && w[0] <= 199.5 && w[1] >= 0.5 && w[1] <= 199.5 &&
                   w[2] >= p.base() && w[2] <= surface(w[0], w[1]);
        };
        const double nearest =
            std::max({p.project(0.5, 0.5, 2200).depth, p.project(199.5, 0.5, 2200).depth,
                      p.project(0.5, 199.5, 2200).depth, p.project(199.5, 199.5, 2200).depth});
        const double farthest = std::min(
            {p.project(0.5, 0.5, p.base()).depth, p.project(199.5, 0.5, p.base()).depth,
             p.project(0.5, 199.5, p.base()).depth, p.project(199.5, 199.5, p.base()).depth});
        int wrong = 0, rays = 0;
        for (int py = 3; py < view.height - 3; py += 9) {
            for (int px = 3; px < view.width - 3; px += 9) {
                if (px > view.width - 130 && py < 140) {
                    continue;  // the north arrow
                }
                // March from the viewer until the ray is inside the block, then close in.
                double w[3], d = nearest, step = (nearest - farthest) / 4000;
                bool hit = false;
                for (; d >= farthest; d -= step) {
                    back(px + 0.5, py + 0.5, d, w);
                    if (inside(w)) {
                        hit = true;
                        break;
                    }
                }
                if (!hit) {
                    continue;
                }
                double outside = d + step;
                for (int k = 0; k < 30; ++k) {
                    const double middle = (d + outside) / 2;
                    back(px + 0.5, py + 0.5, middle, w);
                    (inside(w) ? d : outside) = middle;
                }
                back(px + 0.5, py + 0.5, d, w);
                const bool onTop = w[2] > surface(w[0], w[1]) - 0.5 && w[0] > 0.51 &&
                                   w[0] < 199.49 && w[1] > 0.51 && w[1] < 199.49;
                const ui::Rgb expected =
                    onTop ? scene.topColour(std::clamp(int(std::floor(w[0])) + 1, 1, 200),
                                            std::clamp(int(std::floor(w[1])) + 1, 1, 200))
                          : scene.wallColour(w[0], w[1], w[2]);
                // A pixel may show a neighbouring cell of the one the ray meets, or the block's
                // outline along its rim: a hidden face is cells away.
                auto like = [&](ui::Rgb shown) {
                    if (!onTop || ui::blueOf(shown) != 100) {
                        return shown == expected;
                    }
                    return std::abs(ui::redOf(shown) - ui::redOf(expected)) <= 1 &&
                           std::abs(ui::greenOf(shown) - ui::greenOf(expected)) <= 1;
                };
                const bool nearRim = std::min({w[0], w[1], 200 - w[0], 200 - w[1]}) < 2;
                bool seen = false;
                for (int dy = -2; dy <= 2 && !seen; ++dy) {
                    for (int dx = -2; dx <= 2 && !seen; ++dx) {
                        const ui::Rgb shown = block.picture.pixel(px + dx, py + dy);
                        seen = like(shown) || (nearRim && shown == ui::rgb(70, 70, 70));
                    }
                }
                if (!seen) {
                    ADD_FAILURE() << px << "," << py << " meets " << w[0] << "," << w[1] << ","
                                  << w[2] << ": shows " << std::hex << block.picture.pixel(px, py)
                                  << " for " << expected << std::dec;
                }
                wrong += !seen;
                ++rays;
            }
        }
        EXPECT_GT(rays, 500) << azimuth;
        EXPECT_EQ(wrong, 0) << "seen from " << azimuth << "°";
    }
}

}  // namespace
