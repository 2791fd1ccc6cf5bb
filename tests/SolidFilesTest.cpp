// The solids read back from their STL bytes: closed, every edge between two triangles turned
// the same way and every vertex one fan of them, holding the stacked cards' volume in far
// fewer facets than a pair a cell, and split for a printer's bed into tiles that are each a
// closed solid, whose cut faces match and whose volumes add up to the whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "cutfiles/CutFiles.h"
#include "cutfiles/StlFiles.h"
#include "support/ModelCases.h"

namespace {

using cutfiles::Material;
using cutfiles::SheetModel;
using cutfiles::Triangle;
using cutfiles::Vertex;
using fixture::Case;
using fixture::cases;
using fixture::materialWith;
using fixture::sheetOf;
constexpr int kCells = cutfiles::CellMask::kCells;

// Binary STL back into triangles.
std::vector<Triangle> parsedStl(const std::string& bytes) {
    EXPECT_GE(bytes.size(), 84u);
    std::uint32_t count;
    std::memcpy(&count, bytes.data() + 80, 4);
    EXPECT_EQ(bytes.size(), 84u + 50u * count);
    std::vector<Triangle> triangles(count);
    for (std::uint32_t t = 0; t < count; ++t) {
        std::memcpy(triangles[t].data(), bytes.data() + 84 + 50 * t + 12, 36);
    }
    return triangles;
}

using Key = std::array<float, 3>;
Key keyOf(const Vertex& v) {
    return {v.x, v.y, v.z};
}

// Every directed edge once and its reverse once: closed, and turned the same way throughout;
// and round every vertex its triangles one fan, each joined to the next by an edge, as a mesh
// checker asks of a manifold.
void expectClosedManifold(const std::vector<Triangle>& triangles) {
    // Sorted lists rather than maps, whose nodes the sanitizers' allocator makes slow for a rough
    // sheet's solid.
    std::vector<std::pair<Key, Key>> directed;
    std::vector<std::pair<Key, std::size_t>> corners;  // each vertex with its triangles
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        for (std::size_t e = 0; e < 3; ++e) {
            directed.emplace_back(keyOf(triangles[t][e]), keyOf(triangles[t][(e + 1) % 3]));
            corners.emplace_back(keyOf(triangles[t][e]), t);
        }
    }
    std::sort(directed.begin(), directed.end());
    std::sort(corners.begin(), corners.end());
    auto timesOf = [&directed](const std::pair<Key, Key>& edge) {
        const auto [first, last] = std::equal_range(directed.begin(), directed.end(), edge);
        return last - first;
    };
    int wrongEdges = 0;
    for (const std::pair<Key, Key>& edge : directed) {
        wrongEdges += timesOf(edge) != 1 || timesOf({edge.second, edge.first}) != 1 ? 1 : 0;
    }
    EXPECT_EQ(wrongEdges, 0) << "edges not shared by exactly two triangles turned the same way";
    int wrongVertices = 0;
    for (std::size_t first = 0; first < corners.size();) {
        const Key vertex = corners[first].first;
        std::vector<std::size_t> fan;
        for (; first < corners.size() && corners[first].first == vertex; ++first) {
            fan.push_back(corners[first].second);
        }
        // Each triangle leaves the vertex along one edge and comes back along another: follow
        // the edges from one triangle round, and see that the walk takes in all of them.
        std::map<Key, Key> next;  // from the edge a triangle comes in along to the one it leaves
        for (std::size_t t : fan) {
            for (std::size_t e = 0; e < 3; ++e) {
                if (keyOf(triangles[t][e]) == vertex) {
                    next[keyOf(triangles[t][(e + 2) % 3])] = keyOf(triangles[t][(e + 1) % 3]);
                }
            }
        }
        std::size_t steps = 0;
        Key at = next.begin()->first;
        do {
            auto found = next.find(at);
            if (found == next.end()) {
                break;
            }
            at = found->second;
            ++steps;
        } while (!(at == next.begin()->first) && steps <= fan.size());
        wrongVertices += steps == fan.size() ? 0 : 1;
    }
    EXPECT_EQ(wrongVertices, 0) << "vertices whose triangles are not one fan";
}

double volumeOf(const std::vector<Triangle>& triangles) {
    double six = 0;
    for (const auto& t : triangles) {
        double ax = t[0].x, ay = t[0].y, az = t[0].z, bx = t[1].x, by = t[1].y, bz = t[1].z;
        double cx = t[2].x, cy = t[2].y, cz = t[2].z;
        six += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
    }
    return six / 6;
}

std::vector<Triangle> readBack(const std::vector<Triangle>& solid) {
    return parsedStl(cutfiles::stlBytes(solid, "test"));
}

// The stacked cards: each cell's column, base and a board for every layer that holds it, none
// for a cell without data when there is no base.
double cardsVolume(const SheetModel& sheet, const Material& material, double base) {
    const std::vector<cutfiles::Layer> layers = cutfiles::buildLayers(sheet, material);
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    double volume = 0;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            const int e = sheet.elevation.at(i, j);
            int cards = 0;
            for (const cutfiles::Layer& layer : layers) {
                cards += e >= 0 && e >= layer.lowerBoundMetres ? 1 : 0;
            }
            volume += cell.x * cell.y * (base + cards * material.boardMm);
        }
    }
    return volume;
}

// How much volume the corners where two columns meet only diagonally may give up: there each
// column's vertex stands a micrometre into the column, at the top of the band of height they
// share alone, which leans the column's two walls there by that much along their runs. A wall's
// run is no longer than the column's straight row of cells of the same height.
double saddleSlivers(const SheetModel& sheet, const Material& material, double base) {
    const std::vector<cutfiles::Layer> layers = cutfiles::buildLayers(sheet, material);
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    auto height = [&](int i, int j) {
        if (i < 1 || i > kCells || j < 1 || j > kCells) {
            return 0.0;
        }
        const int e = sheet.elevation.at(i, j);
        int cards = 0;
        for (const cutfiles::Layer& layer : layers) {
            cards += e >= 0 && e >= layer.lowerBoundMetres ? 1 : 0;
        }
        return base + cards * material.boardMm;
    };
    double slivers = 0;
    for (int x = 0; x <= kCells; ++x) {
        for (int y = 0; y <= kCells; ++y) {
            // Round the corner (x, y): cells NW, NE, SE, SW.
            const int ci[4] = {x, x + 1, x + 1, x};
            const int cj[4] = {y, y, y + 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                const double h = height(ci[k], cj[k]);
                const double across = height(ci[(k + 2) % 4], cj[(k + 2) % 4]);
                const double low = std::max(height(ci[(k + 1) % 4], cj[(k + 1) % 4]),
                                            height(ci[(k + 3) % 4], cj[(k + 3) % 4]));
                if (std::min(h, across) <= low) {
                    continue;
                }
                // The column's rows of its height away from the corner, each way.
                const int di = ci[k] == x ? -1 : 1, dj = cj[k] == y ? -1 : 1;
                int alongI = 0, alongJ = 0;
                while (height(ci[k] + di * alongI, cj[k]) == h)
                    ++alongI;
                while (height(ci[k], cj[k] + dj * alongJ) == h)
                    ++alongJ;
                slivers += 0.001 * (alongI * cell.x + alongJ * cell.y) * (h - low) / 2;
            }
        }
    }
    return slivers;
}

class SolidCase : public testing::TestWithParam<Case> {};

TEST_P(SolidCase, theSteppedSolidIsClosedManifoldAndHoldsTheStackedCards) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    Material material = materialWith(c.interval, 0);
    material.boardMm = 3.0;
    for (double base : {2.5, 0.0}) {
        SCOPED_TRACE("base " + std::to_string(base));
        const std::vector<Triangle> triangles =
            readBack(cutfiles::steppedSolid(sheet, material, base));
        expectClosedManifold(triangles);
        // Beyond float rounding, the volume gives up no more than the corners' slivers.
        const double expected = cardsVolume(sheet, material, base);
        const double volume = volumeOf(triangles);
        EXPECT_LE(volume, expected * (1 + 1e-7));
        EXPECT_GE(volume, expected * (1 - 1e-7) - saddleSlivers(sheet, material, base));
        if (std::string(c.name) != "rough") {
            // Merged faces: a small part of the two triangles a cell's top and bottom would take.
            EXPECT_LT(triangles.size(), kCells * kCells / 2u) << triangles.size();
        }
    }
}

TEST_P(SolidCase, theSmoothSolidIsClosedManifoldOnTheStepsFootprint) {
    const SheetModel sheet = sheetOf(GetParam().metres);
    const Material material = materialWith(GetParam().interval, 0);
    const std::vector<Triangle> triangles = readBack(cutfiles::smoothSolid(sheet, material, 2.0));
    expectClosedManifold(triangles);
    EXPECT_GT(volumeOf(triangles), 0);
    float west = 1e9f, east = -1e9f, south = 1e9f, north = -1e9f;
    for (const auto& t : triangles) {
        for (const auto& p : t) {
            west = std::min(west, p.x);
            east = std::max(east, p.x);
            south = std::min(south, p.y);
            north = std::max(north, p.y);
        }
    }
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    EXPECT_EQ((std::array{west, east, south, north}),
              (std::array{0.0f, static_cast<float>(kCells * cell.x), 0.0f,
                          static_cast<float>(kCells * cell.y)}));
}

INSTANTIATE_TEST_SUITE_P(Sheets, SolidCase, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The triangles of a solid that lie in the plane x = at (or y = at), in the plane's own
// coordinates: (y, z) or (x, z).
using Flat = std::array<std::array<double, 2>, 3>;
std::vector<Flat> cutFace(const std::vector<Triangle>& triangles, bool alongX, float at) {
    std::vector<Flat> face;
    for (const Triangle& t : triangles) {
        if (std::all_of(t.begin(), t.end(),
                        [&](const Vertex& v) { return (alongX ? v.x : v.y) == at; })) {
            Flat flat;
            for (std::size_t k = 0; k < 3; ++k) {
                flat[k] = {alongX ? t[k].y : t[k].x, t[k].z};
            }
            face.push_back(flat);
        }
    }
    return face;
}

double areaOf(const std::vector<Flat>& face) {
    double area = 0;
    for (const Flat& f : face) {
        area += std::abs((f[1][0] - f[0][0]) * (f[2][1] - f[0][1]) -
                         (f[2][0] - f[0][0]) * (f[1][1] - f[0][1])) /
                2;
    }
    return area;
}

// Whether every corner of one face lies on the other, within float rounding.
bool cornersOn(const std::vector<Flat>& corners, const std::vector<Flat>& face) {
    auto covered = [&](std::array<double, 2> p) {
        for (const Flat& f : face) {
            double signs[3];
            for (std::size_t k = 0; k < 3; ++k) {
                const auto& a = f[k];
                const auto& b = f[(k + 1) % 3];
                signs[k] = (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]);
            }
            const double e = 1e-6;
            if ((signs[0] >= -e && signs[1] >= -e && signs[2] >= -e) ||
                (signs[0] <= e && signs[1] <= e && signs[2] <= e)) {
                return true;
            }
        }
        return false;
    };
    for (const Flat& f : corners) {
        for (const auto& p : f) {
            if (!covered(p)) {
                return false;
            }
        }
    }
    return true;
}

// Split for a printer's bed, each tile is a closed solid that fits the bed, the tiles' cut
// faces meet vertex for vertex, and together they hold the whole solid's volume.
TEST(SolidTiles, eachTileIsClosedFitsTheBedAndTheyAddUpToTheWhole) {
    const SheetModel sheet = sheetOf(cases()[0].metres);  // the crater
    const Material material = materialWith(100, 0);
    const cutfiles::Bed bed{100, 80};  // of a sheet 227.4 x 184.9 mm
    const std::vector<cutfiles::SolidPart> tiles = cutfiles::solidTiles(sheet, material, bed);
    ASSERT_EQ(tiles.size(), 3u * 3u);
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "stepped");
        auto solid = [&](const cutfiles::SolidPart& part) {
            return readBack(smooth ? cutfiles::smoothSolid(sheet, material, 2.0, part)
                                   : cutfiles::steppedSolid(sheet, material, 2.0, part));
        };
        double total = 0;
        std::vector<std::vector<Triangle>> solids;
        for (const cutfiles::SolidPart& tile : tiles) {
            solids.push_back(solid(tile));
            expectClosedManifold(solids.back());
            total += volumeOf(solids.back());
            EXPECT_LE((tile.east - tile.west) * cell.x, bed.widthMm);
            EXPECT_LE((tile.south - tile.north) * cell.y, bed.heightMm);
        }
        const double whole = volumeOf(solid({}));
        EXPECT_NEAR(total, whole, whole * 1e-6);
        // The tile east of the first and the one south of it meet it face to face.
        for (auto [other, alongX, at] :
             {std::tuple{1, true, static_cast<float>(tiles[0].east * cell.x)},
              std::tuple{3, false, static_cast<float>((kCells - tiles[0].south) * cell.y)}}) {
            const std::vector<Flat> mine = cutFace(solids[0], alongX, at);
            const std::vector<Flat> theirs =
                cutFace(solids[static_cast<std::size_t>(other)], alongX, at);
            EXPECT_GT(areaOf(mine), 0);
            EXPECT_NEAR(areaOf(mine), areaOf(theirs), areaOf(mine) * 1e-6);
            EXPECT_TRUE(cornersOn(mine, theirs));
            EXPECT_TRUE(cornersOn(theirs, mine));
        }
    }
}

}  // namespace
