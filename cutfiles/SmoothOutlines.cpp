/*
 * Turns the ground's heights into smooth outlines on the card, one set for each layer.
 * GroundSurface copies the elevations onto a lattice once; contours then goes through its
 * triangles at a given height, notes which crossing leads to which and strings the crossings into
 * closed lines. smoothOutlines scales those lines to millimetres, keeps what the layer's staircase
 * cut confirms, thins out the points and clips the result to the layer before. That clipping, and
 * the level given to cells without data, need the layers in rising order.
 */
#include "cutfiles/SmoothOutlines.h"

#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "cutfiles/PolygonOps.h"
#include "sheet/ModelLayers.h"

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;
constexpr int kLattice = kCells + 2;  // the centres and the two edges
// Below every height asked for. A mean that includes it is minus infinity as well, so the middle
// of a square touching the frame also counts as outside.
constexpr double kOutside = -std::numeric_limits<double>::infinity();

// Where lattice index k lies across the sheet, in cells.
double across(int k) {
    // The frame's indices -1 and 202 land on the same edges as 0 and 201, so the frame's squares
    // have no width of their own. Index 1 is the first centre, at 0.5.
    return k <= 0 ? 0.0 : k >= kLattice - 1 ? kCells : k - 0.5;
}

// A vertex of the triangles: a lattice point (with a frame one point wide round it, outside
// the sheet) or the middle of a square.
struct Vertex {
    long id;
    MmPoint at;  // in cells
    double value;
};

long edgeKey(long a, long b) {
    // The smaller id goes first, so two triangles that run along their shared edge in opposite
    // directions get the same key. Ids stay below 1,000,000 (204 x 204 lattice points, then as
    // many middles), which keeps the two parts of the key apart.
    return std::min(a, b) * 1'000'000L + std::max(a, b);
}

// The points of a closed line within `tolerance` of it, by Douglas and Peucker's rule.
void simplify(const std::vector<MmPoint>& line, std::size_t from, std::size_t to, double tolerance,
              std::vector<MmPoint>& out) {
    double farthest = 0;
    std::size_t at = from;
    const MmPoint a = line[from], b = line[to];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    for (std::size_t k = from + 1; k < to; ++k) {
        const MmPoint p = line[k];
        const double d =
            length == 0 ? std::hypot(p.x - a.x, p.y - a.y)
                        : std::abs((p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x)) / length;
        if (d > farthest) {
            farthest = d;
            at = k;
        }
    }
    // The split point lies strictly between the ends, because only a distance above 0 moves it, so
    // each half is shorter and the recursion ends.
    if (farthest > tolerance) {
        simplify(line, from, at, tolerance, out);
        simplify(line, at, to, tolerance, out);
    } else {
        // Only the end is added: the start is already in `out`, from the caller or from the
        // stretch before, so a point where two stretches meet appears once.
        out.push_back(b);
    }
}

MmRing simplifiedRing(const MmRing& ring, double tolerance) {
    if (ring.size() < 4) {
        return ring;
    }
    // Split at the point farthest from the first, and simplify each half.
    std::size_t far = 0;
    double best = -1;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const double d = std::hypot(ring[k].x - ring[0].x, ring[k].y - ring[0].y);
        if (d > best) {
            best = d;
            far = k;
        }
    }
    MmLine closed(ring);
    closed.push_back(ring.front());
    MmRing out{ring.front()};
    simplify(closed, 0, far, tolerance, out);
    simplify(closed, far, closed.size() - 1, tolerance, out);
    out.pop_back();  // the first point again
    return out;
}

}  // namespace

GroundSurface::GroundSurface(const sheet::ElevationGrid& elevation, double belowEveryLayer)
    : values_(static_cast<std::size_t>(kLattice) * kLattice) {
    for (int i = 0; i < kLattice; ++i) {
        for (int j = 0; j < kLattice; ++j) {
            // Clamping gives the edge points 0 and 201 the heights of cells 1 and 200, so the
            // surface runs level from the outermost centres to the sheet's edge.
            const int e = elevation.at(std::clamp(i, 1, kCells), std::clamp(j, 1, kCells));
            values_[static_cast<std::size_t>(i) * kLattice + static_cast<std::size_t>(j)] =
                e < 0 ? belowEveryLayer : e;
        }
    }
}

double GroundSurface::value(int i, int j) const {
    if (i < 0 || j < 0 || i >= kLattice || j >= kLattice) {
        return kOutside;
    }
    return values_[static_cast<std::size_t>(i) * kLattice + static_cast<std::size_t>(j)];
}

std::vector<std::vector<MmPoint>> GroundSurface::contours(double height) const {
    // The frame round the lattice stands at the lattice's edge points, outside the sheet, so
    // that every line closes along the sheet's edge.
    auto vertex = [this](int i, int j) {
        return Vertex{static_cast<long>(i + 1) * (kLattice + 2) + (j + 1),
                      {across(i), across(j)},
                      value(i, j)};
    };
    std::unordered_map<long, MmPoint> points;
    std::unordered_map<long, long> next;  // crossing to the crossing the line goes on to
    auto crossing = [&](const Vertex& p, const Vertex& q) {
        const long key = edgeKey(p.id, q.id);
        // The first triangle to reach an edge places the point and its neighbour finds it by key,
        // so both use exactly the same crossing.
        if (!points.contains(key)) {
            const Vertex& in = p.value >= height ? p : q;
            const Vertex& out = p.value >= height ? q : p;
            // The share of the way from the higher end to the lower: from 14 to 9 at height 10 it
            // is 4 / 5 = 0.8. Against the frame the crossing stays on the inner point, which is on
            // the sheet's edge.
            const double t =
                out.value == kOutside ? 0 : (in.value - height) / (in.value - out.value);
            points[key] = {in.at.x + (out.at.x - in.at.x) * t, in.at.y + (out.at.y - in.at.y) * t};
        }
        return key;
    };
    const long middles = static_cast<long>(kLattice + 2) * (kLattice + 2);
    for (int i = -1; i < kLattice; ++i) {
        for (int j = -1; j < kLattice; ++j) {
            const std::array<Vertex, 4> corner{vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1),
                                               vertex(i, j + 1)};
            // With all four corners on one side of the height their mean is there too, so no
            // triangle of the square is crossed.
            if (std::all_of(corner.begin(), corner.end(),
                            [height](const Vertex& v) { return v.value >= height; }) ||
                std::none_of(corner.begin(), corner.end(),
                             [height](const Vertex& v) { return v.value >= height; })) {
                continue;
            }
            const Vertex middle{
                middles + static_cast<long>(i + 1) * (kLattice + 2) + (j + 1),
                {(corner[0].at.x + corner[1].at.x) / 2, (corner[0].at.y + corner[3].at.y) / 2},
                (corner[0].value + corner[1].value + corner[2].value + corner[3].value) / 4};
            // The four triangles, each clockwise as drawn: the line leaves where an edge runs
            // from above to below and goes on to where one runs from below to above.
            for (int k = 0; k < 4; ++k) {
                const std::array<const Vertex*, 3> t{&corner[static_cast<std::size_t>(k)],
                                                     &corner[static_cast<std::size_t>((k + 1) % 4)],
                                                     &middle};
                long exit = -1, entry = -1;
                for (int e = 0; e < 3; ++e) {
                    const Vertex& p = *t[static_cast<std::size_t>(e)];
                    const Vertex& q = *t[static_cast<std::size_t>((e + 1) % 3)];
                    if (p.value >= height && q.value < height) {
                        exit = crossing(p, q);
                    } else if (p.value < height && q.value >= height) {
                        entry = crossing(p, q);
                    }
                }
                if (exit >= 0) {
                    // A crossed edge is the exit of one of its triangles and the entry of the
                    // other, so each crossing has one successor and the lines close. The outermost
                    // edges join two outside points and are never crossed.
                    next[exit] = entry;
                }
            }
        }
    }
    std::vector<std::vector<MmPoint>> lines;
    while (!next.empty()) {
        // The hash map decides where a line starts and in what order lines come out, so callers
        // cannot rely on either.
        const long start = next.begin()->first;
        std::vector<MmPoint> line;
        for (long at = start;;) {
            const MmPoint p = points[at];
            // Crossings on different edges can coincide, as where a lattice point stands exactly
            // at the height and every share is 0.
            if (line.empty() || !(line.back() == p)) {
                line.push_back(p);
            }
            auto step = next.find(at);
            if (step == next.end()) {
                break;
            }
            at = step->second;
            // Each link is used up as it is followed, so no crossing is walked twice and the outer
            // loop ends.
            next.erase(step);
            if (at == start) {
                break;
            }
        }
        while (line.size() > 1 && line.back() == line.front()) {
            line.pop_back();
        }
        // A lone centre exactly at the height, with lower ground all round, shrinks to a single
        // point and is dropped here.
        if (line.size() >= 3) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::vector<std::vector<Outline>> smoothOutlines(const SheetModel& sheet, const Material& material,
                                                 const std::vector<Layer>& layers) {
    const CellMm cell = cellMm(sheet, material);
    std::vector<std::vector<Outline>> out;
    if (layers.empty()) {
        return out;
    }
    // One interval under the first layer's bound: with a bound of 100 and an interval of 10, cells
    // without data stand at 90, and the contour at 100 passes halfway to a neighbouring centre at
    // 110.
    const GroundSurface surface(sheet.elevation,
                                layers.front().lowerBoundMetres - material.intervalMetres);
    for (const Layer& layer : layers) {
        std::vector<MmRing> rings;
        for (const std::vector<MmPoint>& line : surface.contours(layer.lowerBoundMetres)) {
            MmRing ring;
            for (const MmPoint& p : line) {
                // Scaled before simplifying, since the tolerance is in millimetres and a cell's
                // width and height may differ.
                ring.push_back({p.x * cell.x, p.y * cell.y});
            }
            rings.push_back(std::move(ring));
        }
        // What the staircase cut keeps: a piece holding a cell of the cut, a hole holding a cell
        // that is not.
        std::vector<MmRing> kept;
        for (const Outline& outline : outlinesOfRings(rings)) {
            const bool holdsCut = anyCellInside(ringsOf(outline), cell,
                                                [&](int i, int j) { return layer.cut.at(i, j); });
            // Skipping the outline drops its holes with it.
            if (!holdsCut) {
                continue;
            }
            kept.push_back(simplifiedRing(outline.outer, kSmoothToleranceMm / 2));
            for (const MmRing& hole : outline.holes) {
                const bool holdsHole =
                    anyCellInside({hole}, cell, [&](int i, int j) { return !layer.cut.at(i, j); });
                if (holdsHole) {
                    kept.push_back(simplifiedRing(hole, kSmoothToleranceMm / 2));
                }
            }
        }
        std::vector<Outline> outlines = outlinesOfRings(kept);
        // Each layer is simplified on its own and could stray over the outline beneath, so it is
        // cut back to the previous result, itself already clipped.
        if (!out.empty()) {
            outlines = intersectionOf(outlines, out.back());
        }
        // Added even when nothing is left, so that out[k] belongs to layers[k].
        out.push_back(std::move(outlines));
    }
    return out;
}

}  // namespace cutfiles
