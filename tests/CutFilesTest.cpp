// The cut files read back: their outlines rasterised into cells again, their etch against
// their cuts, the smooth outlines against the ground's contour, the kerf, the pin holes, the
// labels, the boards and the geology, on sheets that bring out every kind of outline.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cutfiles/Boards.h"
#include "cutfiles/CutFiles.h"
#include "cutfiles/LabelFit.h"
#include "cutfiles/ModelLayout.h"
#include "cutfiles/ParallelLayers.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/PlaneGeology.h"
#include "cutfiles/SmoothOutlines.h"
#include "cutfiles/SvgFiles.h"
#include "geology/Plane.h"
#include "sheet/Extremes.h"
#include "support/CutFileReading.h"
#include "support/ModelCases.h"

namespace {

using cutfiles::CellMask;
using cutfiles::Layer;
using cutfiles::Material;
using cutfiles::SheetModel;
using fixture::Case;
using fixture::cases;
using fixture::CutSvg;
using fixture::materialWith;
using fixture::sheetOf;
using fixture::SvgLine;
using fixture::SvgPoint;
constexpr int kCells = CellMask::kCells;

cutfiles::CutModel modelOf(const SheetModel& sheet, const Material& material,
                           const cutfiles::CutOptions& options = {}) {
    return cutfiles::makeCutModel(sheet, material, options);
}

CutSvg layerFile(const SheetModel& sheet, const Material& material, const cutfiles::CutModel& model,
                 std::size_t k) {
    return fixture::readCutSvg(cutfiles::layerSvg(sheet, material, model.cards[k]));
}

// A path's points in cells, as the grid has them.
std::vector<SvgLine> inCells(std::vector<SvgLine> lines, cutfiles::CellMm cell) {
    for (SvgLine& line : lines) {
        for (SvgPoint& p : line.points) {
            p = {std::round(p.x / cell.x), std::round(p.y / cell.y)};
        }
    }
    return lines;
}

// Even-odd fill of closed rings, sampled at each cell's centre.
CellMask rasterised(const std::vector<SvgLine>& rings, cutfiles::CellMm cell) {
    CellMask mask;
    for (int j = 1; j <= kCells; ++j) {
        const double y = (j - 0.5) * cell.y;
        std::vector<double> crossings;
        for (const SvgLine& ring : rings) {
            for (std::size_t k = 0; k < ring.points.size(); ++k) {
                const SvgPoint a = ring.points[k];
                const SvgPoint b = ring.points[(k + 1) % ring.points.size()];
                if ((a.y <= y) != (b.y <= y)) {
                    crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
                }
            }
        }
        for (int i = 1; i <= kCells; ++i) {
            const double x = (i - 0.5) * cell.x;
            int westward = 0;
            for (double c : crossings) {
                westward += c < x ? 1 : 0;
            }
            mask.set(i, j, westward % 2 == 1);
        }
    }
    return mask;
}

// The cells whose centres lie inside a ring of cell corners, by the even-odd rule, looked for
// within the ring's bounds only: a rough sheet leaves thousands of small rings out.
std::vector<std::pair<int, int>> cellsInside(const std::vector<cutfiles::GridPoint>& ring) {
    int west = kCells, east = 0, north = kCells, south = 0;
    for (const cutfiles::GridPoint& p : ring) {
        west = std::min(west, p.x), east = std::max(east, p.x);
        north = std::min(north, p.y), south = std::max(south, p.y);
    }
    std::vector<std::pair<int, int>> inside;
    for (int j = north + 1; j <= south; ++j) {
        const double y = j - 0.5;
        std::vector<double> crossings;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const cutfiles::GridPoint a = ring[k], b = ring[(k + 1) % ring.size()];
            if ((a.y <= y) != (b.y <= y)) {
                crossings.push_back(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
            }
        }
        for (int i = west + 1; i <= east; ++i) {
            int westward = 0;
            for (double c : crossings) {
                westward += c < i - 0.5 ? 1 : 0;
            }
            if (westward % 2 == 1) {
                inside.emplace_back(i, j);
            }
        }
    }
    return inside;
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

// Unit edges of the grid, by their ends in cells.
using UnitEdge = std::tuple<int, int, int, int>;

// The unit edges a set of axis-aligned lines runs along, each as often as it is run along.
std::map<UnitEdge, int> unitEdgesOf(const std::vector<SvgLine>& lines) {
    std::map<UnitEdge, int> edges;
    for (const SvgLine& line : lines) {
        const std::size_t n = line.points.size();
        for (std::size_t v = 0; v + (line.closed ? 0 : 1) < n; ++v) {
            const SvgPoint a = line.points[v], b = line.points[(v + 1) % n];
            EXPECT_TRUE(a.x == b.x || a.y == b.y) << "a staircase line off the cells' edges";
            const int steps = static_cast<int>(std::abs(b.x - a.x) + std::abs(b.y - a.y));
            for (int t = 0; t < steps; ++t) {
                const int x0 = static_cast<int>(a.x + (b.x - a.x) * t / steps);
                const int y0 = static_cast<int>(a.y + (b.y - a.y) * t / steps);
                const int x1 = static_cast<int>(a.x + (b.x - a.x) * (t + 1) / steps);
                const int y1 = static_cast<int>(a.y + (b.y - a.y) * (t + 1) / steps);
                ++edges[{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)}];
            }
        }
    }
    return edges;
}

// The unit edges between a held and an unheld cell.
std::set<UnitEdge> boundaryOf(const CellMask& mask) {
    std::set<UnitEdge> edges;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            if (!mask.at(i, j)) {
                continue;
            }
            if (!mask.at(i - 1, j))
                edges.insert({i - 1, j - 1, i - 1, j});
            if (!mask.at(i + 1, j))
                edges.insert({i, j - 1, i, j});
            if (!mask.at(i, j - 1))
                edges.insert({i - 1, j - 1, i, j - 1});
            if (!mask.at(i, j + 1))
                edges.insert({i - 1, j, i, j});
        }
    }
    return edges;
}

class CutFilesCase : public testing::TestWithParam<Case> {};

TEST_P(CutFilesCase, cutPathsHoldExactlyTheLayersCellsAndStayMinimal) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    const Material material = materialWith(c.interval, 0);
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    const cutfiles::CutModel model = modelOf(sheet, material);
    ASSERT_FALSE(model.layers.empty());
    for (std::size_t k = 0; k < model.layers.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const CutSvg svg = layerFile(sheet, material, model, k);
        EXPECT_NEAR(svg.widthMm, kCells * cell.x, 1e-3);
        EXPECT_NEAR(svg.heightMm, kCells * cell.y, 1e-3);
        const fixture::SvgLayer& cut = svg.layers.at("cut");
        EXPECT_EQ(cut.stroke, "#ff0000");
        const CellMask expected = cellsAtOrAbove(sheet, model.layers[k].lowerBoundMetres);
        EXPECT_EQ(rasterised(cut.lines(), cell), expected);

        // One path a piece, one ring for each piece and each hole, every edge once and a vertex
        // only where the outline turns.
        EXPECT_EQ(static_cast<int>(cut.paths.size()), regions(expected, true, false, false));
        const std::vector<SvgLine> rings = inCells(cut.lines(), cell);
        EXPECT_EQ(rings.size(), static_cast<std::size_t>(regions(expected, true, false, false) +
                                                         regions(expected, false, true, true)));
        for (const SvgLine& ring : rings) {
            ASSERT_TRUE(ring.closed);
            ASSERT_GE(ring.points.size(), 4u);
            ASSERT_EQ(ring.points.size() % 2, 0u);
            for (std::size_t v = 0; v < ring.points.size(); ++v) {
                const SvgPoint a = ring.points[v];
                const SvgPoint b = ring.points[(v + 1) % ring.points.size()];
                const SvgPoint d = ring.points[(v + 2) % ring.points.size()];
                EXPECT_NE(a.y == b.y, b.y == d.y) << "a vertex where the outline runs straight";
            }
        }
        const std::map<UnitEdge, int> edges = unitEdgesOf(rings);
        std::set<UnitEdge> cutOnce;
        for (const auto& [edge, times] : edges) {
            EXPECT_EQ(times, 1) << "an edge cut twice";
            cutOnce.insert(edge);
        }
        EXPECT_EQ(cutOnce, boundaryOf(expected));
    }
}

// The etch shows where the next card goes, but the laser does not score an edge it then cuts:
// every edge of the next card's outline is etched or is this card's cut, never both, and the
// etch lies on this card.
TEST_P(CutFilesCase, theEtchRunsWhereTheNextCardGoesAndNeverOnTheCut) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    const Material material = materialWith(c.interval, 0);
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    const cutfiles::CutModel model = modelOf(sheet, material);
    std::size_t onTheCut = 0, etched = 0;
    for (std::size_t k = 0; k + 1 < model.layers.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const CutSvg svg = layerFile(sheet, material, model, k);
        const std::map<UnitEdge, int> etch =
            unitEdgesOf(inCells(svg.layers.at("etch").lines(), cell));
        const std::set<UnitEdge> cut = boundaryOf(model.layers[k].cut);
        const std::set<UnitEdge> next = boundaryOf(model.layers[k + 1].cut);
        for (const auto& [edge, times] : etch) {
            EXPECT_EQ(times, 1) << "an edge etched twice";
            EXPECT_TRUE(next.contains(edge)) << "an etch off the next card's outline";
            EXPECT_FALSE(cut.contains(edge)) << "an etch on the cut";
            auto [x0, y0, x1, y1] = edge;
            // The cells on both sides of it are this card's.
            const bool across = y0 == y1;
            EXPECT_TRUE(model.layers[k].cut.at(x0 + 1, y0 + 1) &&
                        model.layers[k].cut.at(across ? x0 + 1 : x0, across ? y0 : y0 + 1))
                << "an etch off the card";
        }
        for (const UnitEdge& edge : next) {
            EXPECT_NE(etch.contains(edge), cut.contains(edge));
            (cut.contains(edge) ? onTheCut : etched) += 1;
        }
    }
    if (std::string(c.name) == "edgeRamp") {
        EXPECT_GT(onTheCut, 0u) << "the sheet's edge, which every layer cuts";
    }
    EXPECT_GT(etched, 0u);
}

// Whether the segment from a to b runs through the box or along its edge.
bool meetsBox(SvgPoint a, SvgPoint b, const cutfiles::Box& box) {
    double enter = 0, leave = 1;
    const double d[2] = {b.x - a.x, b.y - a.y};
    const double from[2] = {a.x, a.y};
    const double low[2] = {box.left, box.top}, high[2] = {box.right, box.bottom};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        double t0 = (low[axis] - from[axis]) / d[axis], t1 = (high[axis] - from[axis]) / d[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter <= leave;
}

// Every label of a card stands on card: its glyphs' box crosses no cut, its middle is inside the
// card, and it keeps off the pin holes.
void expectLabelsOnTheirPieces(const CutSvg& svg) {
    const std::vector<SvgLine> cut = svg.layers.at("cut").lines();
    for (const fixture::SvgText& text : svg.layers.at("label").texts) {
        SCOPED_TRACE(text.text);
        const cutfiles::Box box = cutfiles::labelBox({text.text, {text.x, text.y}, text.size});
        const SvgPoint middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        int crossings = 0;
        for (const SvgLine& ring : cut) {
            for (std::size_t n = 0; n < ring.points.size(); ++n) {
                const SvgPoint a = ring.points[n], b = ring.points[(n + 1) % ring.points.size()];
                EXPECT_FALSE(meetsBox(a, b, box)) << "a label across the cut";
                if ((a.y <= middle.y) != (b.y <= middle.y) &&
                    a.x + (b.x - a.x) * (middle.y - a.y) / (b.y - a.y) < middle.x) {
                    ++crossings;
                }
            }
        }
        EXPECT_EQ(crossings % 2, 1) << "a label off the card";
        for (const fixture::SvgCircle& pin : svg.layers.at("pins").circles) {
            const double dx = std::clamp(pin.cx, box.left, box.right) - pin.cx;
            const double dy = std::clamp(pin.cy, box.top, box.bottom) - pin.cy;
            EXPECT_GT(std::hypot(dx, dy), pin.r) << "a label over a pin hole";
        }
    }
}

TEST_P(CutFilesCase, labelsStandOnTheirPiecesClearOfCutsAndPins) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    const Material material = materialWith(c.interval, 0);
    const cutfiles::CutModel model = modelOf(sheet, material);
    std::size_t labels = 0;
    for (std::size_t k = 0; k < model.layers.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const CutSvg svg = layerFile(sheet, material, model, k);
        expectLabelsOnTheirPieces(svg);
        labels += svg.layers.at("label").texts.size();
    }
    EXPECT_GT(labels, 0u);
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
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    const cutfiles::CutModel model = modelOf(sheet, material);
    const double cellArea = cell.x * cell.y;
    using Kind = cutfiles::LeftOut::Kind;
    for (std::size_t k = 0; k < model.layers.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const Layer& layer = model.layers[k];
        const CellMask cells = cellsAtOrAbove(sheet, layer.lowerBoundMetres);
        // What is left out: the traced islands smaller than the material allows, then the holes
        // of the pieces that stay, as small.
        std::vector<cutfiles::LeftOut> leftOut;
        const std::vector<cutfiles::Piece> traced = cutfiles::tracePieces(cells);
        for (const cutfiles::Piece& piece : traced) {
            const double area =
                static_cast<double>(cutfiles::signedCellArea(piece.outer)) * cellArea;
            if (area < minArea) {
                leftOut.push_back({Kind::island, piece.outer, area});
            }
        }
        for (const cutfiles::Piece& piece : traced) {
            if (static_cast<double>(cutfiles::signedCellArea(piece.outer)) * cellArea < minArea) {
                continue;
            }
            for (const cutfiles::Ring& hole : piece.holes) {
                const double area = static_cast<double>(-cutfiles::signedCellArea(hole)) * cellArea;
                if (area < minArea) {
                    leftOut.push_back({Kind::hole, hole, area});
                }
            }
        }
        // The first few are listed, all are counted.
        std::size_t islandCount = 0;
        for (const cutfiles::LeftOut& left : leftOut) {
            islandCount += left.kind == Kind::island ? 1 : 0;
        }
        EXPECT_EQ(layer.islandsLeftOut, islandCount);
        EXPECT_EQ(layer.holesLeftOut, leftOut.size() - islandCount);
        ASSERT_EQ(layer.leftOut.size(), std::min(leftOut.size(), cutfiles::kListedLeftOut));
        for (std::size_t n = 0; n < layer.leftOut.size(); ++n) {
            EXPECT_EQ(layer.leftOut[n].kind, leftOut[n].kind);
            EXPECT_EQ(layer.leftOut[n].ring, leftOut[n].ring);
            EXPECT_EQ(layer.leftOut[n].areaMm2, leftOut[n].areaMm2);
        }
        CellMask expected = cells;
        // Islands first, then the holes, which stay filled whatever lies in them.
        for (Kind kind : {Kind::island, Kind::hole}) {
            for (const cutfiles::LeftOut& left : leftOut) {
                if (left.kind != kind) {
                    continue;
                }
                for (const auto& [i, j] : cellsInside(left.ring)) {
                    expected.set(i, j, kind == Kind::hole);
                }
            }
        }
        const std::vector<SvgLine> cut =
            layerFile(sheet, material, model, k).layers.at("cut").lines();
        EXPECT_EQ(rasterised(cut, cell), expected);
        for (const SvgLine& ring : cut) {
            double twice = 0;
            for (std::size_t v = 0; v < ring.points.size(); ++v) {
                const SvgPoint a = ring.points[v];
                const SvgPoint b = ring.points[(v + 1) % ring.points.size()];
                twice += a.x * b.y - b.x * a.y;
            }
            EXPECT_GE(std::abs(twice) / 2, minArea) << "a ring smaller than the material allows";
        }
    }
}

// The ground as a surface through the cell centres, as a reader of the guide would make it: out
// to the sheet's edges at the edge cells' heights, each square between four centres in four
// triangles meeting at its middle, which stands at the mean of the four; cells without data
// lower than any layer.
double surfaceAt(const SheetModel& sheet, double lowest, double x, double y) {
    auto lattice = [](double v) {
        return v <= 0.5 ? 0.0 : v >= kCells - 0.5 ? kCells + 1.0 : v + 0.5;
    };
    auto value = [&](int i, int j) {
        const int e = sheet.elevation.at(std::clamp(i, 1, kCells), std::clamp(j, 1, kCells));
        return e < 0 ? lowest : static_cast<double>(e);
    };
    auto position = [](int k) { return k <= 0 ? 0.0 : k >= kCells + 1 ? kCells : k - 0.5; };
    const double lx = lattice(x), ly = lattice(y);
    const int i = std::min(static_cast<int>(lx), kCells),
              j = std::min(static_cast<int>(ly), kCells);
    const double u = (x - position(i)) / (position(i + 1) - position(i));
    const double v = (y - position(j)) / (position(j + 1) - position(j));
    const double nw = value(i, j), ne = value(i + 1, j), se = value(i + 1, j + 1),
                 sw = value(i, j + 1);
    const double m = (nw + ne + se + sw) / 4;
    // Linear on the triangle of the two corners nearest and the middle.
    auto onTriangle = [](double a, double b, double middle, double s, double t) {
        // a at (0,0), b at (1,0), middle at (0.5,0.5) in the triangle's own frame.
        return a + (b - a) * (s - t) + (middle - a) * 2 * t;
    };
    if (v <= u && u + v <= 1)
        return onTriangle(nw, ne, m, u, v);  // north
    if (v >= u && u + v >= 1)
        return onTriangle(se, sw, m, 1 - u, 1 - v);  // south
    if (v <= u)
        return onTriangle(ne, se, m, v, 1 - u);  // east
    return onTriangle(sw, nw, m, 1 - v, u);      // west
}

INSTANTIATE_TEST_SUITE_P(Sheets, CutFilesCase, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The sheets whose ground has a contour to follow: all but the rough one, where every cell is a
// piece of its own and the staircase is the outline.
std::vector<Case> contourCases() {
    std::vector<Case> some;
    std::copy_if(cases().begin(), cases().end(), std::back_inserter(some),
                 [](const Case& c) { return std::string(c.name) != "rough"; });
    return some;
}

class SmoothOutlinesCase : public testing::TestWithParam<Case> {};

// Smooth outlines follow the contour of the surface at the layer's lower bound: every point of
// the card farther than the stated tolerance from it is on the card exactly where the ground is
// at or above the bound. They are closed and nested, each layer within the one below.
TEST_P(SmoothOutlinesCase, followTheContourClosedAndNested) {
    const Case& c = GetParam();
    const SheetModel sheet = sheetOf(c.metres);
    Material material = materialWith(c.interval, 0);
    material.smoothOutlines = true;
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    const cutfiles::CutModel model = modelOf(sheet, material);
    const double lowest = model.layers.front().lowerBoundMetres - material.intervalMetres;
    const double tolerance = cutfiles::kSmoothToleranceMm;
    // Sample points a fifth of a cell apart, the card's inside found along each row.
    const int across = 5 * kCells;
    std::vector<std::vector<bool>> below;
    for (std::size_t k = 0; k < model.layers.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const CutSvg svg = layerFile(sheet, material, model, k);
        expectLabelsOnTheirPieces(svg);
        const std::vector<SvgLine> cut = svg.layers.at("cut").lines();
        for (const SvgLine& ring : cut) {
            EXPECT_TRUE(ring.closed);
            EXPECT_GE(ring.points.size(), 3u);
        }
        const double bound = model.layers[k].lowerBoundMetres;
        std::vector<std::vector<bool>> inside(across, std::vector<bool>(across, false));
        int wrong = 0;
        for (int b = 0; b < across; ++b) {
            const double y = (b + 0.5) * cell.y / 5;
            std::vector<double> crossings;
            for (const SvgLine& ring : cut) {
                for (std::size_t n = 0; n < ring.points.size(); ++n) {
                    const SvgPoint p = ring.points[n],
                                   q = ring.points[(n + 1) % ring.points.size()];
                    if ((p.y <= y) != (q.y <= y)) {
                        crossings.push_back(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y));
                    }
                }
            }
            std::sort(crossings.begin(), crossings.end());
            for (int a = 0; a < across; ++a) {
                const double x = (a + 0.5) * cell.x / 5;
                const auto west = std::lower_bound(crossings.begin(), crossings.end(), x);
                inside[a][b] = (west - crossings.begin()) % 2 == 1;
                const bool above = surfaceAt(sheet, lowest, x / cell.x, y / cell.y) >= bound;
                if (inside[a][b] == above) {
                    continue;
                }
                // Within the tolerance of the contour: a point that close is on its other side.
                bool near = false;
                for (int d = 0; d < 16 && !near; ++d) {
                    const double angle = d * M_PI / 8;
                    const double px = x + tolerance * std::cos(angle);
                    const double py = y + tolerance * std::sin(angle);
                    near = (surfaceAt(sheet, lowest, px / cell.x, py / cell.y) >= bound) != above;
                }
                wrong += near ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "points of the card farther than the tolerance from the contour";
        if (!below.empty()) {
            int outside = 0;
            for (int a = 0; a < across; ++a) {
                for (int b = 0; b < across; ++b) {
                    outside += inside[a][b] && !below[a][b] ? 1 : 0;
                }
            }
            EXPECT_EQ(outside, 0) << "a card reaching beyond the one below it";
        }
        below = std::move(inside);
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SmoothOutlinesCase, testing::ValuesIn(contourCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The distance from a point to a ring's nearest edge.
double distanceToRing(SvgPoint p, const SvgLine& ring) {
    double nearest = 1e300;
    for (std::size_t n = 0; n < ring.points.size(); ++n) {
        const SvgPoint a = ring.points[n], b = ring.points[(n + 1) % ring.points.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t =
            length2 == 0 ? 0
                         : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return nearest;
}

bool insideRings(SvgPoint p, const std::vector<SvgLine>& rings) {
    int crossings = 0;
    for (const SvgLine& ring : rings) {
        for (std::size_t n = 0; n < ring.points.size(); ++n) {
            const SvgPoint a = ring.points[n], b = ring.points[(n + 1) % ring.points.size()];
            if ((a.y <= p.y) != (b.y <= p.y) &&
                a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y) < p.x) {
                ++crossings;
            }
        }
    }
    return crossings % 2 == 1;
}

// Pin holes stand at the same places on every card that holds them, each with its rim of card
// all round, on the staircase and the smooth outlines alike.
TEST(PinHoles, standAtTheSamePlacesWithTheirRimsOnTheCard) {
    const SheetModel sheet = sheetOf(cases()[0].metres);  // the crater
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "staircase");
        Material material = materialWith(100, 0);
        material.smoothOutlines = smooth;
        const cutfiles::CutModel model = modelOf(sheet, material);
        std::set<std::pair<double, double>> places;
        int holding = 0;
        for (std::size_t k = 0; k < model.cards.size(); ++k) {
            const CutSvg svg = layerFile(sheet, material, model, k);
            const std::vector<SvgLine> cut = svg.layers.at("cut").lines();
            for (const fixture::SvgCircle& pin : svg.layers.at("pins").circles) {
                places.insert({pin.cx, pin.cy});
                ++holding;
                EXPECT_EQ(pin.r, cutfiles::kPinDiameterMm / 2);
                EXPECT_TRUE(insideRings({pin.cx, pin.cy}, cut)) << "layer " << k + 1;
                for (const SvgLine& ring : cut) {
                    EXPECT_GE(distanceToRing({pin.cx, pin.cy}, ring),
                              pin.r + cutfiles::kPinRimMm - 1e-3)
                        << "layer " << k + 1;
                }
            }
        }
        EXPECT_EQ(places.size(), 2u);
        // The crater's rim and the plain around it: both pins go through both of the plain's
        // cards.
        EXPECT_GE(holding, 2 * 2);
        const double dx = places.begin()->first - places.rbegin()->first;
        const double dy = places.begin()->second - places.rbegin()->second;
        EXPECT_GE(std::hypot(dx, dy), kCells / 3.0);
    }
}

// The kerf moves each cut out of its piece by half its width, and into its holes, so that the
// pieces keep their size; the pin holes shrink by as much.
TEST(CutFiles, theKerfMovesEveryCutHalfItsWidthOffThePiece) {
    // A plateau of 40 x 30 cells with a crater of 10 x 10 in it.
    const SheetModel sheet = sheetOf([](int i, int j) {
        const bool plateau = i > 50 && i <= 90 && j > 60 && j <= 90;
        const bool crater = i > 65 && i <= 75 && j > 70 && j <= 80;
        return plateau && !crater ? 300 : 100;
    });
    Material material = materialWith(100, 0);
    material.kerfMm = 0.2;
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    const cutfiles::CutModel model = modelOf(sheet, material);
    ASSERT_EQ(model.cards.size(), 3u);
    const CutSvg svg = layerFile(sheet, material, model, 1);  // from 200 m: the plateau
    const std::vector<SvgLine> rings = svg.layers.at("cut").lines();
    ASSERT_EQ(rings.size(), 2u);
    auto box = [](const SvgLine& ring) {
        double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
        for (const SvgPoint& p : ring.points) {
            l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
        }
        return std::array{l, t, r, b};
    };
    const double half = material.kerfMm / 2;
    const auto outer = box(rings[0]);
    const auto hole = box(rings[1]);
    const std::array<double, 4> plateau{50 * cell.x - half, 60 * cell.y - half, 90 * cell.x + half,
                                        90 * cell.y + half};
    const std::array<double, 4> crater{65 * cell.x + half, 70 * cell.y + half, 75 * cell.x - half,
                                       80 * cell.y - half};
    for (std::size_t n = 0; n < 4; ++n) {
        EXPECT_NEAR(outer[n], plateau[n], 1e-3) << n;
        EXPECT_NEAR(hole[n], crater[n], 1e-3) << n;
    }
    EXPECT_EQ(rings[0].points.size(), 4u);  // the corners stay square
    const fixture::CutSvg bottom = layerFile(sheet, material, model, 0);
    for (const fixture::SvgCircle& pin : bottom.layers.at("pins").circles) {
        EXPECT_NEAR(pin.r, cutfiles::kPinDiameterMm / 2 - half, 1e-6);
    }
}

// Pieces no disc of the stated width fits in are left out, and listed as small islands are.
TEST(CutFiles, piecesNarrowerThanTheMinimumWidthAreLeftOutAndListed) {
    // A ridge one cell wide (1.14 x 0.92 mm a cell) and a block eight cells wide.
    const SheetModel sheet = sheetOf([](int i, int j) {
        if (i == 30 && j > 20 && j <= 120)
            return 300;
        if (i > 100 && i <= 108 && j > 100 && j <= 108)
            return 300;
        return 100;
    });
    Material material = materialWith(100, 0);
    material.minWidthMm = 2;
    const cutfiles::CutModel model = modelOf(sheet, material);
    ASSERT_EQ(model.layers.size(), 3u);
    const Layer& ridge = model.layers[1];
    EXPECT_EQ(ridge.narrowLeftOut, 1u);
    ASSERT_EQ(ridge.leftOut.size(), 1u);
    EXPECT_EQ(ridge.leftOut[0].kind, cutfiles::LeftOut::Kind::narrow);
    EXPECT_EQ(layerFile(sheet, material, model, 1).layers.at("cut").paths.size(), 1u);
    const std::string report = cutfiles::describeCut(sheet, material, model);
    EXPECT_NE(report.find("layer 2 from 200 m: pieces 1, holes 0; left out: islands 0, holes 0, "
                          "narrow pieces 1 (narrow piece 105.1 mm2 at 34.1,18.5 mm)"),
              std::string::npos)
        << report;
}

TEST(CutFiles, fittingScalePutsALayerOnOnePage) {
    SheetModel sheet;
    sheet.cellMetres = {50, 50};
    // 10 km on 190 x 265 mm upright: 1:53000 is the largest that fits.
    EXPECT_EQ(cutfiles::fittingScale(sheet), 53000);
    sheet.cellMetres = {56.85, 46.22};
    // 11.37 x 9.24 km on its side, 277 x 178 mm.
    EXPECT_EQ(cutfiles::fittingScale(sheet), 52000);
    sheet.cellMetres = {10, 10};
    EXPECT_EQ(cutfiles::fittingScale(sheet), 11000);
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

// Packed onto boards, every piece appears once, as it is on its card but moved, inside its
// board and clear of the others.
TEST(Boards, holdEveryPieceOnceInsideTheBedAndApart) {
    const SheetModel sheet = sheetOf(cases()[1].metres);  // the corner hills: 800 pieces
    Material material = materialWith(100, 0);
    material.scale = 200000;  // the bottom card 56.9 x 46.2 mm
    material.kerfMm = 0.15;
    cutfiles::CutOptions options;
    options.bed = cutfiles::Bed{120, 80};
    const cutfiles::CutModel model = modelOf(sheet, material, options);
    std::size_t pieces = 0;
    for (const cutfiles::Card& card : model.cards) {
        pieces += card.pieces.size();
    }
    ASSERT_GT(model.boards.size(), 1u);
    std::set<std::pair<std::size_t, std::size_t>> seen;
    for (const cutfiles::Board& board : model.boards) {
        std::vector<cutfiles::PlacedPiece> placed;
        for (const cutfiles::BoardPiece& on : board) {
            EXPECT_TRUE(seen.insert({on.card, on.piece}).second) << "a piece twice";
            placed.push_back({&model.cards[on.card].pieces[on.piece], on.shift});
        }
        const CutSvg svg = fixture::readCutSvg(cutfiles::cutSvg(placed, 120, 80, material.kerfMm));
        EXPECT_EQ(svg.widthMm, 120);
        EXPECT_EQ(svg.heightMm, 80);
        // Each piece's box, kerf and all, inside the board's margin and apart from the others.
        std::vector<std::array<double, 4>> boxes;
        for (const auto& path : svg.layers.at("cut").paths) {
            std::array<double, 4> box{1e9, 1e9, -1e9, -1e9};
            for (const SvgLine& ring : path) {
                for (const SvgPoint& p : ring.points) {
                    box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x),
                           std::max(box[3], p.y)};
                }
            }
            // The files give a micrometre.
            const double gap = cutfiles::kBoardGapMm - 2e-3;
            EXPECT_GE(box[0], gap);
            EXPECT_GE(box[1], gap);
            EXPECT_LE(box[2], 120 - gap);
            EXPECT_LE(box[3], 80 - gap);
            for (const auto& other : boxes) {
                const bool apart = box[0] >= other[2] + gap || other[0] >= box[2] + gap ||
                                   box[1] >= other[3] + gap || other[1] >= box[3] + gap;
                EXPECT_TRUE(apart) << "two pieces closer than the gap";
            }
            boxes.push_back(box);
        }
        // Every label goes with its piece.
        std::size_t labels = 0;
        for (const cutfiles::BoardPiece& on : board) {
            labels += model.cards[on.card].pieces[on.piece].label ? 1 : 0;
        }
        EXPECT_EQ(svg.layers.at("label").texts.size(), labels);
    }
    EXPECT_EQ(seen.size(), pieces);
    // A piece larger than the bed is refused, with the scale at which it would fit.
    options.bed = cutfiles::Bed{40, 40};
    try {
        modelOf(sheet, material, options);
        ADD_FAILURE() << "packed";
    } catch (const cutfiles::ModelTooLarge& refusal) {
        EXPECT_STREQ(refusal.what(),
                     "1枚目の57 x 46.4 mmの部品は40 x 40 mmの板に入りません。1:317000以下の"
                     "縮尺を選んでください");
    }
}

// With a plane and beds on it, each card carries where the plane and the beds' faces cross its
// top, on the part of it the next card leaves showing, and the unit of every cell there.
TEST(CardGeology, theCardsCarryWhereThePlaneAndTheBedsCrossTheirTops) {
    // A slope from 100 m in the west to 1095 m in the east, under a plane dipping east.
    const SheetModel sheet = sheetOf([](int i, int) { return 100 + 5 * (i - 1); });
    const Material material = materialWith(200, 0);
    const geology::GridFrame frame = geology::GridFrame::squareCells(50);
    const geology::Plane plane =
        geology::Plane::ofAttitude(frame.cell(100, 100), 600, 90, 20);  // dips 20° east
    auto heights = std::make_unique<geology::PlaneHeights>();
    geology::fillPlaneHeights(plane, frame, *heights);
    const geology::BedSequence beds{{100, 150}, geology::BedSequence::Way::upward};
    const cutfiles::CardGeology geology = cutfiles::planeGeology(
        {sheet.elevation, *heights, plane.cosDipFactor()}, beds, cutfiles::FileLanguage::japanese);
    ASSERT_EQ(geology.units.size(), 2u);
    EXPECT_EQ(geology.units[1].name, "地層2");
    cutfiles::CutOptions options;
    options.geology = &geology;
    const cutfiles::CutModel model = modelOf(sheet, material, options);
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    // The plane and its faces 100 m and 250 m above it along the normal, in the square frame:
    // x in cells east, the height falling eastwards by tan 20° a metre.
    auto planeHeight = [&](double x) { return 600 - std::tan(20 * M_PI / 180) * (x - 99.5) * 50; };
    const double rise = 1 / std::cos(20 * M_PI / 180);
    std::size_t crossings = 0;
    for (std::size_t k = 0; k < model.cards.size(); ++k) {
        SCOPED_TRACE("layer " + std::to_string(k + 1));
        const cutfiles::Card& card = model.cards[k];
        const double top = card.lowerBoundMetres;
        for (const cutfiles::CardPiece& piece : card.pieces) {
            for (const cutfiles::MmLine& line : piece.geology) {
                for (const cutfiles::MmPoint& p : line) {
                    ++crossings;
                    const double x = p.x / cell.x;
                    // On the plane or on one of the faces, at the card's height.
                    const double off = std::min({std::abs(planeHeight(x) - top),
                                                 std::abs(planeHeight(x) + 100 * rise - top),
                                                 std::abs(planeHeight(x) + 250 * rise - top)});
                    EXPECT_LT(off, 1e-4) << p.x << "," << p.y;
                    // Where the card shows: this layer's ground, not yet the next one's.
                    const int e =
                        sheet.elevation.at(std::clamp(static_cast<int>(x) + 1, 1, kCells), 1);
                    EXPECT_GE(e + 5, card.lowerBoundMetres);
                    EXPECT_LT(e - 5, card.lowerBoundMetres + material.intervalMetres);
                }
            }
        }
        // Each cell's unit: its bed at the card's height.
        for (int i = 1; i <= kCells; i += 7) {
            const double distance = (top - planeHeight(i - 0.5)) * std::cos(20 * M_PI / 180);
            const int expected = distance < 0 || distance >= 250 ? -1 : distance < 100 ? 0 : 1;
            EXPECT_EQ(card.unitOfCell[static_cast<std::size_t>(i - 1) * kCells + 50], expected)
                << i;
        }
    }
    EXPECT_GT(crossings, 0u);
}

}  // namespace
