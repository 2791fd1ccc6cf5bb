#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "cutfiles/CutFiles.h"
#include "cutfiles/ModelLayout.h"
#include "cutfiles/ParallelLayers.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/StlFiles.h"
#include "cutfiles/SvgFiles.h"
#include "sheet/Extremes.h"

namespace {

using cutfiles::CellMask;
using cutfiles::Layer;
using cutfiles::Material;
using cutfiles::SheetModel;
constexpr int kCells = CellMask::kCells;

SheetModel sheetOf(const std::function<int(int, int)>& metres) {
    SheetModel sheet;
    sheet.code = "523877";
    sheet.placeName = "御殿場";
    sheet::ExtremesFinder extremes;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            int e = metres(i, j);
            sheet.elevation.set(i, j, static_cast<std::int16_t>(e));
            extremes.add(e);
        }
    }
    sheet.minHeightText = extremes.minHeightText();
    sheet.maxHeightText = extremes.maxHeightText();
    return sheet;
}

struct Case {
    const char* name;
    std::function<int(int, int)> metres;
    int interval;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Sheets that bring out every kind of outline: a crater (a hole in the upper layers), hills that
// touch only at corners, cells without data inside and at the edge, layers running off the sheet's
// edges, and rough ground with everything at once.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"crater",
         [](int i, int j) {
             int r2 = (i - 100) * (i - 100) + (j - 100) * (j - 100);
             return r2 < 400 ? 150 : r2 < 3600 ? 450 : 120;
         },
         100},
        {"cornerHills",
         [](int i, int j) {
             // A chequerboard of 5-cell blocks: blocks of one colour meet only at corners.
             return ((i - 1) / 5 + (j - 1) / 5) % 2 == 0 ? 230 : 30;
         },
         100},
        {"noData",
         [](int i, int j) {
             if ((i > 60 && i < 90 && j > 60 && j < 90) || (i <= 10 && j <= 30))
                 return -1;
             return 20 * ((i + j) / 20);
         },
         40},
        {"edgeRamp", [](int i, int) { return 5 * i; }, 100},
        {"rough",
         [](int i, int j) {
             std::uint32_t h = static_cast<std::uint32_t>(i) * 73856093u ^
                               static_cast<std::uint32_t>(j) * 19349663u;
             h = (h ^ (h >> 13)) * 0x5bd1e995u;
             int noise = static_cast<int>((h ^ (h >> 15)) % 60);
             int e = 300 + i + j - noise;
             return (h % 97 == 0) ? -1 : e;
         },
         10},
    };
    return all;
}

// The cut outlines of one group of an SVG the writer made, as rings of grid corners.
struct ParsedPath {
    std::vector<std::vector<std::pair<double, double>>> rings;
    std::string data;
};

std::string groupOf(const std::string& svg, const std::string& id) {
    std::size_t start = svg.find("<g id=\"" + id + "\"");
    std::size_t end = svg.find("</g>", start);
    return start == std::string::npos ? "" : svg.substr(start, end - start);
}

std::vector<ParsedPath> pathsIn(const std::string& group) {
    std::vector<ParsedPath> paths;
    std::regex pathElement("<path d=\"([^\"]*)\"/>");
    for (auto m = std::sregex_iterator(group.begin(), group.end(), pathElement);
         m != std::sregex_iterator(); ++m) {
        ParsedPath path;
        path.data = (*m)[1];
        std::istringstream in(path.data);
        char command;
        double x = 0, y = 0;
        while (in >> command) {
            if (command == 'M') {
                in >> x >> y;
                path.rings.push_back({{x, y}});
            } else if (command == 'H') {
                in >> x;
                path.rings.back().push_back({x, y});
            } else if (command == 'V') {
                in >> y;
                path.rings.back().push_back({x, y});
            } else {
                EXPECT_EQ(command, 'Z');
            }
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

// Even-odd fill of all rings, sampled at each cell's centre.
CellMask rasterised(const std::vector<ParsedPath>& paths, double cellMm) {
    CellMask mask;
    double north = kCells * cellMm, south = 0, west = kCells * cellMm, east = 0;
    for (const ParsedPath& path : paths) {
        for (const auto& ring : path.rings) {
            for (auto [x, y] : ring) {
                north = std::min(north, y);
                south = std::max(south, y);
                west = std::min(west, x);
                east = std::max(east, x);
            }
        }
    }
    for (int j = 1; j <= kCells; ++j) {
        if ((j - 0.5) * cellMm < north || (j - 0.5) * cellMm > south) {
            continue;  // outside every ring
        }
        double y = (j - 0.5) * cellMm;
        std::vector<double> crossings;
        for (const ParsedPath& path : paths) {
            for (const auto& ring : path.rings) {
                for (std::size_t k = 0; k < ring.size(); ++k) {
                    auto [x0, y0] = ring[k];
                    auto [x1, y1] = ring[(k + 1) % ring.size()];
                    if (x0 == x1 && std::min(y0, y1) < y && y < std::max(y0, y1)) {
                        crossings.push_back(x0);
                    }
                }
            }
        }
        for (int i = 1; i <= kCells; ++i) {
            double x = (i - 0.5) * cellMm;
            if (x < west || x > east) {
                continue;
            }
            int westward = 0;
            for (double c : crossings) {
                westward += c < x ? 1 : 0;
            }
            mask.set(i, j, westward % 2 == 1);
        }
    }
    return mask;
}

CellMask ringCells(const cutfiles::Ring& ring) {
    ParsedPath path;
    path.rings.emplace_back();
    for (const cutfiles::GridPoint& p : ring) {
        path.rings.back().push_back({p.x, p.y});
    }
    return rasterised({path}, 1.0);
}

// The cells at or above the layer's lower bound, straight from the elevations.
CellMask cellsAtOrAbove(const SheetModel& sheet, int lowerBound) {
    CellMask mask;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            int e = sheet.elevation.at(i, j);
            mask.set(i, j, e >= 0 && e >= lowerBound);
        }
    }
    return mask;
}

int countCells(const CellMask& mask) {
    int n = 0;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            n += mask.at(i, j) ? 1 : 0;
        }
    }
    return n;
}

// Regions of cells equal to `held`, joined by edges (and by corners too for `corners`); with
// `inner`, only those that do not reach the sheet's edge.
int regions(const CellMask& mask, bool held, bool corners, bool inner) {
    std::vector<int> seen(static_cast<std::size_t>(kCells + 2) * (kCells + 2), 0);
    int count = 0;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            if (mask.at(i, j) != held || seen[static_cast<std::size_t>(i) * (kCells + 2) + j]) {
                continue;
            }
            bool reachesEdge = false;
            std::vector<std::pair<int, int>> pending{{i, j}};
            seen[static_cast<std::size_t>(i) * (kCells + 2) + j] = 1;
            while (!pending.empty()) {
                auto [a, b] = pending.back();
                pending.pop_back();
                for (int da = -1; da <= 1; ++da) {
                    for (int db = -1; db <= 1; ++db) {
                        if ((da == 0 && db == 0) || (!corners && da != 0 && db != 0)) {
                            continue;
                        }
                        int na = a + da, nb = b + db;
                        if (na < 1 || na > kCells || nb < 1 || nb > kCells) {
                            reachesEdge = true;
                            continue;
                        }
                        auto& s = seen[static_cast<std::size_t>(na) * (kCells + 2) + nb];
                        if (mask.at(na, nb) == held && !s) {
                            s = 1;
                            pending.push_back({na, nb});
                        }
                    }
                }
            }
            count += (!inner || !reachesEdge) ? 1 : 0;
        }
    }
    return count;
}

Material materialWith(int interval, double minArea) {
    Material material;
    material.intervalMetres = interval;
    material.scale = 50000;
    material.boardMm = 2.0;
    material.minAreaMm2 = minArea;
    return material;
}

class CutFilesCase : public testing::TestWithParam<Case> {};

TEST_P(CutFilesCase, cutPathsHoldExactlyTheLayersCellsAndStayMinimal) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    const Material material = materialWith(c.interval, 0);
    const std::vector<Layer> layers = cutfiles::buildLayers(sheet, material);
    ASSERT_FALSE(layers.empty());
    for (std::size_t k = 0; k < layers.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const std::string svg = cutfiles::layerSvg(sheet, material, layers, k, {});
        std::vector<ParsedPath> cut = pathsIn(groupOf(svg, "cut"));
        const CellMask expected = cellsAtOrAbove(sheet, layers[k].lowerBoundMetres);
        EXPECT_EQ(rasterised(cut, cutfiles::cellMm(sheet, material)), expected);

        // One path a piece, one ring for each piece and each hole, every edge once and a vertex
        // only where the outline turns.
        EXPECT_EQ(static_cast<int>(cut.size()), regions(expected, true, false, false));
        std::size_t rings = 0;
        std::map<std::tuple<double, double, double, double>, int> unitEdges;
        for (const ParsedPath& path : cut) {
            rings += path.rings.size();
            for (const auto& ring : path.rings) {
                ASSERT_GE(ring.size(), 4u);
                ASSERT_EQ(ring.size() % 2, 0u);
                for (std::size_t v = 0; v < ring.size(); ++v) {
                    auto [x0, y0] = ring[v];
                    auto [x1, y1] = ring[(v + 1) % ring.size()];
                    auto [x2, y2] = ring[(v + 2) % ring.size()];
                    bool horizontal = y0 == y1;
                    EXPECT_NE(horizontal, y1 == y2) << "a vertex where the outline runs straight";
                    double length = std::abs(x1 - x0) + std::abs(y1 - y0);
                    for (double t = 0; t < length; t += 1.0) {
                        double ax = x0 + (x1 - x0) * t / length, ay = y0 + (y1 - y0) * t / length;
                        double bx = x0 + (x1 - x0) * (t + 1) / length;
                        double by = y0 + (y1 - y0) * (t + 1) / length;
                        ++unitEdges[{std::min(ax, bx), std::min(ay, by), std::max(ax, bx),
                                     std::max(ay, by)}];
                    }
                }
            }
        }
        EXPECT_EQ(rings, static_cast<std::size_t>(regions(expected, true, false, false) +
                                                  regions(expected, false, true, true)));
        int boundary = 0;
        for (int i = 1; i <= kCells; ++i) {
            for (int j = 1; j <= kCells; ++j) {
                if (expected.at(i, j)) {
                    boundary += !expected.at(i - 1, j) + !expected.at(i + 1, j) +
                                !expected.at(i, j - 1) + !expected.at(i, j + 1);
                }
            }
        }
        EXPECT_EQ(static_cast<int>(unitEdges.size()), boundary);
        for (const auto& [edge, times] : unitEdges) {
            EXPECT_EQ(times, 1) << "an edge cut twice";
        }
        // The next layer's outline is etched where it is cut.
        if (k + 1 < layers.size()) {
            std::string next = cutfiles::layerSvg(sheet, material, layers, k + 1, {});
            EXPECT_EQ(groupOf(svg, "etch").substr(groupOf(svg, "etch").find('\n')),
                      groupOf(next, "cut").substr(groupOf(next, "cut").find('\n')));
        }
    }
}

// Built on every core, the layers are those built one after another, whatever the sheet, the
// islands and holes left out included.
TEST_P(CutFilesCase, layersBuiltOnEveryCoreAreTheLayersBuiltOnOne) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    for (double minArea : {0.0, 4.0}) {
        const Material material = materialWith(c.interval, minArea);
        const std::vector<Layer> one = cutfiles::buildLayers(sheet, material);
        const std::vector<Layer> every = cutfiles::buildLayersInParallel(sheet, material);
        ASSERT_EQ(every.size(), one.size());
        for (std::size_t k = 0; k < one.size(); ++k) {
            SCOPED_TRACE("layer " + std::to_string(k + 1));
            EXPECT_EQ(every[k].number, one[k].number);
            EXPECT_EQ(every[k].lowerBoundMetres, one[k].lowerBoundMetres);
            EXPECT_EQ(every[k].paletteEntry, one[k].paletteEntry);
            EXPECT_EQ(every[k].cells, one[k].cells);
            EXPECT_EQ(every[k].cut, one[k].cut);
            ASSERT_EQ(every[k].pieces.size(), one[k].pieces.size());
            for (std::size_t p = 0; p < one[k].pieces.size(); ++p) {
                EXPECT_EQ(every[k].pieces[p].outer, one[k].pieces[p].outer);
                EXPECT_EQ(every[k].pieces[p].holes, one[k].pieces[p].holes);
                EXPECT_EQ(every[k].pieces[p].cells, one[k].pieces[p].cells);
            }
            ASSERT_EQ(every[k].leftOut.size(), one[k].leftOut.size());
            for (std::size_t p = 0; p < one[k].leftOut.size(); ++p) {
                EXPECT_EQ(every[k].leftOut[p].ring, one[k].leftOut[p].ring);
                EXPECT_EQ(every[k].leftOut[p].areaMm2, one[k].leftOut[p].areaMm2);
            }
            EXPECT_EQ(every[k].islandsLeftOut, one[k].islandsLeftOut);
            EXPECT_EQ(every[k].holesLeftOut, one[k].holesLeftOut);
        }
    }
}

TEST_P(CutFilesCase, smallIslandsAndHolesAreLeftOutAndListed) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    const double minArea = 30;
    const Material material = materialWith(c.interval, minArea);
    const std::vector<Layer> layers = cutfiles::buildLayers(sheet, material);
    const double cellArea = cutfiles::cellMm(sheet, material) * cutfiles::cellMm(sheet, material);
    for (std::size_t k = 0; k < layers.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const CellMask cells = cellsAtOrAbove(sheet, layers[k].lowerBoundMetres);
        // What is left out: the traced islands smaller than the material allows, then the holes
        // of the pieces that stay, as small.
        std::vector<cutfiles::LeftOut> leftOut;
        const std::vector<cutfiles::Piece> traced = cutfiles::tracePieces(cells);
        for (const cutfiles::Piece& piece : traced) {
            const double area =
                static_cast<double>(cutfiles::signedCellArea(piece.outer)) * cellArea;
            if (area < minArea) {
                leftOut.push_back({true, piece.outer, area});
            }
        }
        for (const cutfiles::Piece& piece : traced) {
            if (static_cast<double>(cutfiles::signedCellArea(piece.outer)) * cellArea < minArea) {
                continue;
            }
            for (const cutfiles::Ring& hole : piece.holes) {
                const double area = static_cast<double>(-cutfiles::signedCellArea(hole)) * cellArea;
                if (area < minArea) {
                    leftOut.push_back({false, hole, area});
                }
            }
        }
        // The first few are listed, all are counted.
        std::size_t islandCount = 0;
        for (const cutfiles::LeftOut& left : leftOut) {
            islandCount += left.island ? 1 : 0;
        }
        EXPECT_EQ(layers[k].islandsLeftOut, islandCount);
        EXPECT_EQ(layers[k].holesLeftOut, leftOut.size() - islandCount);
        ASSERT_EQ(layers[k].leftOut.size(), std::min(leftOut.size(), cutfiles::kListedLeftOut));
        for (std::size_t n = 0; n < layers[k].leftOut.size(); ++n) {
            EXPECT_EQ(layers[k].leftOut[n].island, leftOut[n].island);
            EXPECT_EQ(layers[k].leftOut[n].ring, leftOut[n].ring);
            EXPECT_EQ(layers[k].leftOut[n].areaMm2, leftOut[n].areaMm2);
        }
        CellMask expected = cells;
        // Islands first, then the holes, which stay filled whatever lies in them.
        for (bool islands : {true, false}) {
            for (const cutfiles::LeftOut& left : leftOut) {
                if (left.island != islands) {
                    continue;
                }
                CellMask inside = ringCells(left.ring);
                for (int i = 1; i <= kCells; ++i) {
                    for (int j = 1; j <= kCells; ++j) {
                        if (inside.at(i, j)) {
                            expected.set(i, j, !islands);
                        }
                    }
                }
            }
        }
        std::vector<ParsedPath> cut =
            pathsIn(groupOf(cutfiles::layerSvg(sheet, material, layers, k, {}), "cut"));
        EXPECT_EQ(rasterised(cut, 1.0), expected);
        for (const ParsedPath& path : cut) {
            for (const auto& ring : path.rings) {
                double twice = 0;
                for (std::size_t v = 0; v < ring.size(); ++v) {
                    auto [x0, y0] = ring[v];
                    auto [x1, y1] = ring[(v + 1) % ring.size()];
                    twice += x0 * y1 - x1 * y0;
                }
                EXPECT_GE(std::abs(twice) / 2, minArea)
                    << "a ring smaller than the material allows";
            }
        }
    }
}

// Binary STL back into triangles.
std::vector<cutfiles::Triangle> parsedStl(const std::string& bytes) {
    EXPECT_GE(bytes.size(), 84u);
    std::uint32_t count;
    std::memcpy(&count, bytes.data() + 80, 4);
    EXPECT_EQ(bytes.size(), 84u + 50u * count);
    std::vector<cutfiles::Triangle> triangles(count);
    for (std::uint32_t t = 0; t < count; ++t) {
        std::memcpy(triangles[t].data(), bytes.data() + 84 + 50 * t + 12, 36);
    }
    return triangles;
}

// Every directed edge once and its reverse once: closed, and turned the same way throughout.
void expectWatertight(const std::vector<cutfiles::Triangle>& triangles) {
    using Key = std::array<float, 6>;
    std::map<Key, int> directed;
    for (const auto& t : triangles) {
        for (int e = 0; e < 3; ++e) {
            const auto& a = t[static_cast<std::size_t>(e)];
            const auto& b = t[static_cast<std::size_t>((e + 1) % 3)];
            ++directed[{a.x, a.y, a.z, b.x, b.y, b.z}];
        }
    }
    int wrong = 0;
    for (const auto& [edge, times] : directed) {
        auto reverse = directed.find({edge[3], edge[4], edge[5], edge[0], edge[1], edge[2]});
        if (times != 1 || reverse == directed.end() || reverse->second != 1) {
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0) << "edges not shared by exactly two triangles turned the same way";
}

double volumeOf(const std::vector<cutfiles::Triangle>& triangles) {
    double six = 0;
    for (const auto& t : triangles) {
        double ax = t[0].x, ay = t[0].y, az = t[0].z, bx = t[1].x, by = t[1].y, bz = t[1].z;
        double cx = t[2].x, cy = t[2].y, cz = t[2].z;
        six += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
    }
    return six / 6;
}

TEST_P(CutFilesCase, steppedSolidIsClosedAndHoldsTheStackedCards) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    Material material = materialWith(c.interval, 0);
    material.boardMm = 3.0;
    const double base = 2.5;
    auto triangles =
        parsedStl(cutfiles::stlBytes(cutfiles::steppedSolid(sheet, material, base), "test"));
    expectWatertight(triangles);
    // Base, and each cell's area once for every card that holds it.
    const double cellArea = cutfiles::cellMm(sheet, material) * cutfiles::cellMm(sheet, material);
    double expected = kCells * kCells * cellArea * base;
    for (const Layer& layer : cutfiles::buildLayers(sheet, material)) {
        expected +=
            countCells(cellsAtOrAbove(sheet, layer.lowerBoundMetres)) * cellArea * material.boardMm;
    }
    // Where two cells meet only at a corner, with both others lower, their walls pass the corner
    // a micrometre apart: each such corner gives up at most a sliver of that micrometre times a
    // cell times the height between the pairs. Beyond that only float rounding.
    const std::vector<Layer> layers = cutfiles::buildLayers(sheet, material);
    auto height = [&](int i, int j) {
        if (i < 1 || i > kCells || j < 1 || j > kCells)
            return 0.0;
        int e = sheet.elevation.at(i, j);
        int cards = 0;
        for (const Layer& layer : layers) {
            cards += e >= 0 && e >= layer.lowerBoundMetres ? 1 : 0;
        }
        return base + cards * material.boardMm;
    };
    double slivers = 0;
    for (int x = 0; x <= kCells; ++x) {
        for (int y = 0; y <= kCells; ++y) {
            double nw = height(x, y), ne = height(x + 1, y), se = height(x + 1, y + 1),
                   sw = height(x, y + 1);
            double gap =
                std::max(std::min(nw, se) - std::max(ne, sw), std::min(ne, sw) - std::max(nw, se));
            if (gap > 0) {
                slivers += 2 * 0.001 * cutfiles::cellMm(sheet, material) * gap;
            }
        }
    }
    const double volume = volumeOf(triangles);
    EXPECT_LE(volume, expected * (1 + 1e-7));
    EXPECT_GE(volume, expected * (1 - 1e-7) - slivers);
}

TEST_P(CutFilesCase, smoothSolidIsClosed) {
    const SheetModel sheet = sheetOf(GetParam().metres);
    auto triangles = parsedStl(cutfiles::stlBytes(
        cutfiles::smoothSolid(sheet, materialWith(GetParam().interval, 0), 2.0), "test"));
    expectWatertight(triangles);
    EXPECT_GT(volumeOf(triangles), 0);
    // On the steps' footprint: the whole sheet, 200 mm a side at 1:50000.
    float west = 1e9f, east = -1e9f, south = 1e9f, north = -1e9f;
    for (const auto& t : triangles) {
        for (const auto& p : t) {
            west = std::min(west, p.x);
            east = std::max(east, p.x);
            south = std::min(south, p.y);
            north = std::max(north, p.y);
        }
    }
    EXPECT_EQ((std::array{west, east, south, north}), (std::array{0.0f, 200.0f, 0.0f, 200.0f}));
}

INSTANTIATE_TEST_SUITE_P(Sheets, CutFilesCase, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PinHoles, standAtTheSamePlacesWithCardAllRound) {
    const SheetModel sheet = sheetOf(cases()[0].metres);  // the crater
    const Material material = materialWith(100, 0);
    const std::vector<Layer> layers = cutfiles::buildLayers(sheet, material);
    const auto pins = cutfiles::placePinHoles(layers, cutfiles::cellMm(sheet, material));
    ASSERT_EQ(pins.size(), 2u);
    std::set<std::pair<std::string, std::string>> places;
    int holding = 0;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        std::string pinsGroup =
            groupOf(cutfiles::layerSvg(sheet, material, layers, k, pins), "pins");
        std::regex circle("<circle cx=\"([^\"]*)\" cy=\"([^\"]*)\" r=\"1\"/>");
        for (auto m = std::sregex_iterator(pinsGroup.begin(), pinsGroup.end(), circle);
             m != std::sregex_iterator(); ++m) {
            places.insert({(*m)[1], (*m)[2]});
            ++holding;
            // Every cell the hole and its 1.5 mm rim reach is card.
            double cx = std::stod((*m)[1]), cy = std::stod((*m)[2]);
            for (int i = 1; i <= kCells; ++i) {
                for (int j = 1; j <= kCells; ++j) {
                    if (std::abs(i - 0.5 - cx) <= 2.5 && std::abs(j - 0.5 - cy) <= 2.5) {
                        EXPECT_TRUE(layers[k].cut.at(i, j)) << "layer " << k + 1;
                    }
                }
            }
        }
    }
    EXPECT_EQ(places.size(), 2u);
    // The crater's rim and the plain around it: both pins go through both of the plain's cards.
    EXPECT_GE(holding, 2 * 2);
    auto [first, second] = std::pair{*places.begin(), *places.rbegin()};
    double dx = std::stod(first.first) - std::stod(second.first);
    double dy = std::stod(first.second) - std::stod(second.second);
    EXPECT_GE(std::hypot(dx, dy), kCells / 3.0);
}

TEST(CutFiles, fittingScaleKeepsTheSheetOnA4) {
    SheetModel sheet;
    sheet.cellMetres = 50;
    EXPECT_EQ(cutfiles::fittingScale(sheet), 50000);  // 10 km on 200 mm
    sheet.cellMetres = 10;
    EXPECT_EQ(cutfiles::fittingScale(sheet), 10000);
}

// Too many layers are refused in the windows' language with the interval that would do: here
// 10–2000 m at 1 m a layer, where 4 m keeps within the 500 layers made at most.
TEST(CutFiles, tooManyLayersAreRefusedWithTheIntervalThatWouldDo) {
    const SheetModel sheet = sheetOf([](int column, int) { return column * 10; });
    try {
        cutfiles::buildLayers(sheet, materialWith(1, 0));
        ADD_FAILURE() << "built";
    } catch (const cutfiles::ModelTooLarge& refusal) {
        EXPECT_STREQ(refusal.what(),
                     "1m間隔ではこの数値地図に1991枚の層ができます。作るのは500枚"
                     "までなので、4m以上の間隔を選んでください");
    }
}

}  // namespace
