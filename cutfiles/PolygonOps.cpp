/*
 * Combines, grows, shrinks and tests areas, and cuts lines to them, with coordinates in
 * millimetres. The area operations turn outlines into integer paths, hand them to Clipper and
 * rebuild outlines from the tree of nested contours it returns; the narrowness test needs just
 * whether anything survives. Line cutting goes another way: it stays in floating point and asks a
 * grid index of the area's edges where a segment crosses them and which parts lie inside.
 */
#include "cutfiles/PolygonOps.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace cutfiles {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kUnitsPerMm = 1e6;

// Rounds to the nearest unit: 12.3456789 mm becomes 12345679, where a bare cast would drop the
// fraction and give 12345678.
IntPoint toClipper(MmPoint p) {
    return {static_cast<cInt>(std::llround(p.x * kUnitsPerMm)),
            static_cast<cInt>(std::llround(p.y * kUnitsPerMm))};
}

MmPoint fromClipper(const IntPoint& p) {
    return {static_cast<double>(p.X) / kUnitsPerMm, static_cast<double>(p.Y) / kUnitsPerMm};
}

Path pathOf(const std::vector<MmPoint>& points) {
    Path path;
    path.reserve(points.size());
    for (const MmPoint& p : points) {
        path.push_back(toClipper(p));
    }
    return path;
}

std::vector<MmPoint> pointsOf(const Path& path) {
    std::vector<MmPoint> points;
    points.reserve(path.size());
    for (const IntPoint& p : path) {
        points.push_back(fromClipper(p));
    }
    return points;
}

// Puts outer rings and holes in one flat list with nothing to mark a hole. Callers rely on
// even-odd filling to tell them apart or, for offsets, on holes running the opposite way to their
// outer ring.
Paths pathsOf(const std::vector<Outline>& outlines) {
    Paths paths;
    for (const Outline& outline : outlines) {
        paths.push_back(pathOf(outline.outer));
        for (const MmRing& hole : outline.holes) {
            paths.push_back(pathOf(hole));
        }
    }
    return paths;
}

// Outer rings with the holes straight inside them; islands inside holes are outlines of their
// own.
void collect(const ClipperLib::PolyNode& node, std::vector<Outline>& out) {
    // Levels of the tree alternate: below the root or a hole come outer rings, below an outer ring
    // its holes. The call on a hole picks up its islands, which therefore reach `out` before the
    // outline that surrounds them.
    for (const ClipperLib::PolyNode* outer : node.Childs) {
        Outline outline{pointsOf(outer->Contour), {}};
        for (const ClipperLib::PolyNode* hole : outer->Childs) {
            outline.holes.push_back(pointsOf(hole->Contour));
            collect(*hole, out);
        }
        out.push_back(std::move(outline));
    }
}

std::vector<Outline> outlinesOf(const ClipperLib::PolyTree& tree) {
    std::vector<Outline> out;
    collect(tree, out);
    return out;
}

std::vector<Outline> combined(ClipperLib::ClipType how, const std::vector<Outline>& a,
                              const std::vector<Outline>& b) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(pathsOf(a), ClipperLib::ptSubject, true);
    clipper.AddPaths(pathsOf(b), ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    // Under even-odd a point in a hole lies within two rings and so outside, whichever way they
    // run. Outlines within one set must not overlap, since the shared part would cancel in the
    // same way.
    clipper.Execute(how, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return outlinesOf(tree);
}

}  // namespace

std::vector<Outline> offsetOutline(const Outline& outline, double distanceMm) {
    // A right angle's mitre reaches 1.42 times the distance out: kept up to twice it.
    ClipperLib::ClipperOffset offset(2.0);
    offset.AddPaths(pathsOf({outline}), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::PolyTree tree;
    // An inward distance too large for the outline leaves an empty tree, and so an empty result.
    // Corners sharper than 60 degrees exceed the mitre limit and are squared off.
    offset.Execute(tree, distanceMm * kUnitsPerMm);
    return outlinesOf(tree);
}

bool narrowerThan(const Outline& outline, double widthMm) {
    // Eroded by a disc of the width, round at every corner it turns: nothing is left where no
    // such disc fits.
    ClipperLib::ClipperOffset offset(2.0, 0.001 * kUnitsPerMm);
    offset.AddPaths(pathsOf({outline}), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    Paths eroded;
    // Moving the edge in by half the width leaves the places where the disc's centre can stand.
    // For a width of 2 mm, a strip 3 mm wide keeps a band of 1 mm and one 1.5 mm wide vanishes.
    offset.Execute(eroded, -widthMm / 2 * kUnitsPerMm);
    return eroded.empty();
}

std::vector<Outline> intersectionOf(const std::vector<Outline>& a, const std::vector<Outline>& b) {
    return combined(ClipperLib::ctIntersection, a, b);
}

std::vector<Outline> differenceOf(const std::vector<Outline>& a, const std::vector<Outline>& b) {
    return combined(ClipperLib::ctDifference, a, b);
}

std::vector<Outline> outlinesOfRings(const std::vector<MmRing>& rings) {
    ClipperLib::Clipper clipper;
    for (const MmRing& ring : rings) {
        clipper.AddPath(pathOf(ring), ClipperLib::ptSubject, true);
    }
    ClipperLib::PolyTree tree;
    // Non-zero filling makes direction matter: a hole running against its outer ring brings the
    // winding to 0 and stays open, while rings that overlap in the same direction reach 2 and
    // merge.
    clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return outlinesOf(tree);
}

namespace {

// The edges of an area, found by the squares of a grid over it they cross, for the line cuts.
class AreaEdges {
  public:
    struct Edge {
        MmPoint a, b;
    };

    explicit AreaEdges(const std::vector<Outline>& area) {
        for (const Outline& outline : area) {
            for (const MmRing& ring : ringsOf(outline)) {
                for (std::size_t k = 0; k < ring.size(); ++k) {
                    edges_.push_back({ring[k], ring[(k + 1) % ring.size()]});
                }
            }
        }
        for (const Edge& e : edges_) {
            box_.left = std::min({box_.left, e.a.x, e.b.x});
            box_.right = std::max({box_.right, e.a.x, e.b.x});
            box_.top = std::min({box_.top, e.a.y, e.b.y});
            box_.bottom = std::max({box_.bottom, e.a.y, e.b.y});
        }
        // Squares are sized by the longer side: a box of 128 by 64 mm gets squares of 2 mm and
        // uses about half the rows. The floor keeps the divisions in `column` and `row` from being
        // by zero.
        square_ = std::max(
            {(box_.right - box_.left) / kSquares, (box_.bottom - box_.top) / kSquares, 1e-6});
        squares_.resize(static_cast<std::size_t>(kSquares) * kSquares);
        rows_.resize(kSquares);
        for (std::size_t k = 0; k < edges_.size(); ++k) {
            const Edge& e = edges_[k];
            const int x0 = column(std::min(e.a.x, e.b.x)), x1 = column(std::max(e.a.x, e.b.x));
            const int y0 = row(std::min(e.a.y, e.b.y)), y1 = row(std::max(e.a.y, e.b.y));
            // An edge goes into all squares of its bounding box, a superset of those it passes
            // through, but just once into each row, so that `inside` cannot count it twice.
            for (int y = y0; y <= y1; ++y) {
                rows_[static_cast<std::size_t>(y)].push_back(k);
                for (int x = x0; x <= x1; ++x) {
                    squares_[static_cast<std::size_t>(y) * kSquares + static_cast<std::size_t>(x)]
                        .push_back(k);
                }
            }
        }
    }

    // Even-odd, by a ray westwards.
    bool inside(MmPoint p) const {
        if (p.y < box_.top || p.y > box_.bottom || p.x < box_.left || p.x > box_.right) {
            return false;
        }
        bool in = false;
        for (std::size_t k : rows_[static_cast<std::size_t>(row(p.y))]) {
            const Edge& e = edges_[k];
            // Taking one end as inclusive counts a vertex the ray passes through once: at y = 5,
            // an edge from 0 to 5 is skipped and the next, from 5 to 10, counts. Level edges fail
            // this test, so the division is never by zero.
            if ((e.a.y <= p.y) != (e.b.y <= p.y) &&
                e.a.x + (e.b.x - e.a.x) * (p.y - e.a.y) / (e.b.y - e.a.y) < p.x) {
                in = !in;
            }
        }
        return in;
    }

    // Where along p to q, from 0 to 1, it crosses an edge.
    std::vector<double> crossings(MmPoint p, MmPoint q) const {
        std::vector<double> cuts;
        const double dx = q.x - p.x, dy = q.y - p.y;
        std::vector<std::size_t> seen;
        const int x0 = column(std::min(p.x, q.x)), x1 = column(std::max(p.x, q.x));
        const int y0 = row(std::min(p.y, q.y)), y1 = row(std::max(p.y, q.y));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                for (std::size_t k : squares_[static_cast<std::size_t>(y) * kSquares +
                                              static_cast<std::size_t>(x)]) {
                    // An edge listed in several squares must give one cut, not one for each
                    // square.
                    if (std::find(seen.begin(), seen.end(), k) != seen.end()) {
                        continue;
                    }
                    seen.push_back(k);
                    const Edge& e = edges_[k];
                    const double ex = e.b.x - e.a.x, ey = e.b.y - e.a.y;
                    const double denominator = dx * ey - dy * ex;
                    // Parallel to the segment, or one of the two has no length. Where a line runs
                    // along an edge, the cuts come from the edges that join it.
                    if (denominator == 0) {
                        continue;
                    }
                    // Solves p + t(q - p) = a + u(b - a). From (0, 0) to (10, 0) against an edge
                    // from (4, -1) to (4, 3), the denominator is 40, t is 16 / 40 = 0.4 and u is
                    // 10 / 40 = 0.25.
                    const double t = ((e.a.x - p.x) * ey - (e.a.y - p.y) * ex) / denominator;
                    const double u = ((e.a.x - p.x) * dy - (e.a.y - p.y) * dx) / denominator;
                    // The segment's own ends are left out because `linesWithin` adds them. The
                    // edge's ends count, so a crossing at a vertex may be reported by both edges
                    // there.
                    if (t > 0 && t < 1 && u >= 0 && u <= 1) {
                        cuts.push_back(t);
                    }
                }
            }
        }
        return cuts;
    }

  private:
    static constexpr int kSquares = 64;
    // Clamping puts the far side of the box, which would come out as 64, in the last square, and
    // lets segments that reach beyond the box still look up the squares along its border.
    int column(double x) const {
        return std::clamp(static_cast<int>((x - box_.left) / square_), 0, kSquares - 1);
    }
    int row(double y) const {
        return std::clamp(static_cast<int>((y - box_.top) / square_), 0, kSquares - 1);
    }

    std::vector<Edge> edges_;
    // Starts inside out, so that the first edge sets all four sides.
    Box box_{1e300, 1e300, -1e300, -1e300};
    double square_ = 1;
    // Both lists hold indices into `edges_`, by square (row by row) and by row.
    std::vector<std::vector<std::size_t>> squares_;
    std::vector<std::vector<std::size_t>> rows_;
};

}  // namespace

std::vector<MmLine> linesWithin(const std::vector<MmLine>& lines,
                                const std::vector<Outline>& area) {
    // Clipper's open paths lose a vertex that touches the area's edge, so lines are cut here:
    // each segment at every edge of the area it crosses, each part kept by whether its middle
    // lies inside.
    std::vector<MmLine> out;
    if (lines.empty() || area.empty()) {
        return out;
    }
    const AreaEdges edges(area);
    for (const MmLine& line : lines) {
        // Carried from segment to segment, so that a line bending inside the area stays one output
        // line, but reset for each input line.
        bool open = false;  // the last output line reaches the current point
        for (std::size_t k = 0; k + 1 < line.size(); ++k) {
            const MmPoint p = line[k], q = line[k + 1];
            std::vector<double> cuts = edges.crossings(p, q);
            cuts.push_back(0);
            cuts.push_back(1);
            std::sort(cuts.begin(), cuts.end());
            // The ends are returned as they are, since interpolating could shift a vertex by a
            // rounding error.
            auto at = [&](double t) {
                return t == 0   ? p
                       : t == 1 ? q
                                : MmPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            };
            for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
                if (cuts[c + 1] == cuts[c]) {
                    continue;
                }
                // No edge is crossed between neighbouring cuts, so the middle speaks for the whole
                // part. With cuts at 0, 0.25, 0.75 and 1, the middles tested are 0.125, 0.5 and
                // 0.875. A cut where the line merely touches an edge from inside adds a point
                // without breaking the line.
                if (!edges.inside(at((cuts[c] + cuts[c + 1]) / 2))) {
                    open = false;
                    continue;
                }
                if (!open) {
                    out.push_back({at(cuts[c])});
                    open = true;
                }
                out.back().push_back(at(cuts[c + 1]));
            }
        }
    }
    return out;
}

}  // namespace cutfiles
