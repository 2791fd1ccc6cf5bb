#include "geo/OutcropLines.h"

#include <array>
#include <cmath>
#include <map>

namespace geo {

PlaneDifference::PlaneDifference(const std::function<int(int, int)>& ground,
                                 const std::function<double(int, int)>& plane)
    : difference_(kSheetCells * kSheetCells), data_(kSheetCells * kSheetCells) {
    for (int row = 1; row <= kSheetCells; ++row) {
        for (int column = 1; column <= kSheetCells; ++column) {
            int height = ground(column, row);
            data_[index(column, row)] = height >= 0;
            difference_[index(column, row)] = height - plane(column, row);
        }
    }
}

namespace {

// A crossing is known by the pair of neighbouring cells it lies between: two lines meet only
// where they share one, which is how the segments of the squares are joined.
using CrossingId = long;

CrossingId acrossId(int column, int row) {  // between (column, row) and (column + 1, row)
    return (static_cast<long>(row) * (kSheetCells + 1) + column) * 2;
}
CrossingId downId(int column, int row) {  // between (column, row) and (column, row + 1)
    return (static_cast<long>(row) * (kSheetCells + 1) + column) * 2 + 1;
}

struct Crossings {
    const PlaneDifference& d;
    std::map<CrossingId, SheetPoint> points;

    // The crossing between cell a (above) and b (below) or the other way round.
    CrossingId between(int ca, int ra, int cb, int rb) {
        CrossingId id = ra == rb ? acrossId(std::min(ca, cb), ra) : downId(ca, std::min(ra, rb));
        double fa = d.at(ca, ra), fb = d.at(cb, rb);
        double t = fa / (fa - fb);
        points.try_emplace(id, SheetPoint{ca - 0.5 + t * (cb - ca), ra - 0.5 + t * (rb - ra)});
        return id;
    }
};

}  // namespace

std::vector<Polyline> traceOutcropLines(const PlaneDifference& d) {
    Crossings crossings{d, {}};
    std::multimap<CrossingId, CrossingId> joined;  // both ways
    auto segment = [&](CrossingId a, CrossingId b) {
        joined.emplace(a, b);
        joined.emplace(b, a);
    };
    for (int r = 1; r < kSheetCells; ++r) {
        for (int c = 1; c < kSheetCells; ++c) {
            if (!d.hasData(c, r) || !d.hasData(c + 1, r) || !d.hasData(c, r + 1) ||
                !d.hasData(c + 1, r + 1)) {
                continue;
            }
            // Corners clockwise from the north-west, and the side from each to the next.
            const std::array<std::array<int, 2>, 4> corner{
                {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}};
            std::array<bool, 4> up{};
            for (int k = 0; k < 4; ++k) {
                up[k] = d.above(corner[k][0], corner[k][1]);
            }
            std::vector<CrossingId> side;  // the crossed sides in clockwise order
            for (int k = 0; k < 4; ++k) {
                int n = (k + 1) % 4;
                if (up[k] != up[n]) {
                    side.push_back(
                        crossings.between(corner[k][0], corner[k][1], corner[n][0], corner[n][1]));
                }
            }
            if (side.size() == 2) {
                segment(side[0], side[1]);
            } else if (side.size() == 4) {
                // A saddle: the mean of the four decides whether the cells above the plane join
                // across the middle; the window shows either reading, the line keeps to one.
                double mean =
                    (d.at(c, r) + d.at(c + 1, r) + d.at(c + 1, r + 1) + d.at(c, r + 1)) / 4;
                bool middleUp = mean >= 0;
                // Side k runs from corner k to corner k + 1; two sides that meet at a corner
                // cut it off. The corners on the other side of the middle are cut off.
                if (up[1] == middleUp) {
                    segment(side[0], side[3]);
                    segment(side[1], side[2]);
                } else {
                    segment(side[0], side[1]);
                    segment(side[2], side[3]);
                }
            }
        }
    }

    std::vector<Polyline> lines;
    std::map<CrossingId, bool> used;
    auto walk = [&](CrossingId start) {
        Polyline line{crossings.points.at(start)};
        used[start] = true;
        CrossingId at = start, previous = -1;
        for (;;) {
            CrossingId next = -1;
            auto [first, last] = joined.equal_range(at);
            for (auto it = first; it != last; ++it) {
                if (it->second != previous && (!used[it->second] || it->second == start)) {
                    next = it->second;
                    break;
                }
            }
            if (next < 0) {
                break;
            }
            line.push_back(crossings.points.at(next));
            if (next == start) {
                break;
            }
            used[next] = true;
            previous = at;
            at = next;
        }
        lines.push_back(std::move(line));
    };
    // Open lines from their ends first, then the closed loops that are left.
    for (const auto& [id, point] : crossings.points) {
        if (!used[id] && joined.count(id) == 1) {
            walk(id);
        }
    }
    for (const auto& [id, point] : crossings.points) {
        if (!used[id]) {
            walk(id);
        }
    }
    return lines;
}

namespace {

// Cell edges are walked between grid corners (x, y), 0 to 200 each way, with the region on the
// left of every step. The map's y runs south, so left of an eastward step is the cell north.
struct Step {
    int dx;
    int dy;
    Step left() const { return {dy, -dx}; }
    Step right() const { return {-dy, dx}; }
    int index() const { return dx == 1 ? 0 : dy == 1 ? 1 : dx == -1 ? 2 : 3; }
};
constexpr std::array<Step, 4> kSteps{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

class RegionWalk {
  public:
    explicit RegionWalk(const PlaneDifference& d)
        : d_(d), component_(kSheetCells * kSheetCells, -1), walked_(kCorners * kCorners * 4) {
        labelComponents();
    }

    std::vector<Polygon> polygons() {
        std::vector<Polygon> polygons(static_cast<std::size_t>(components_));
        std::vector<double> outerArea(polygons.size(), 0);
        for (int y = 0; y < kCorners; ++y) {
            for (int x = 0; x < kCorners; ++x) {
                for (Step s : kSteps) {
                    if (!onBoundary(x, y, s) || walked(x, y, s)) {
                        continue;
                    }
                    int owner = componentLeftOf(x, y, s);
                    for (Polyline& ring : simpleRings(walkRing(x, y, s))) {
                        double area = std::fabs(signedArea(ring));
                        Polygon& polygon = polygons[static_cast<std::size_t>(owner)];
                        // A region has one outer ring, the one that encloses the rest.
                        if (area > outerArea[static_cast<std::size_t>(owner)]) {
                            outerArea[static_cast<std::size_t>(owner)] = area;
                            polygon.insert(polygon.begin(), std::move(ring));
                        } else {
                            polygon.push_back(std::move(ring));
                        }
                    }
                }
            }
        }
        return polygons;
    }

  private:
    static constexpr int kCorners = kSheetCells + 1;

    bool inside(int cx, int cy) const {
        return cx >= 0 && cy >= 0 && cx < kSheetCells && cy < kSheetCells &&
               d_.above(cx + 1, cy + 1);
    }
    static std::array<int, 2> leftCell(int x, int y, Step s) {
        return {static_cast<int>(std::floor(x + (s.dx + s.dy) / 2.0)),
                static_cast<int>(std::floor(y + (s.dy - s.dx) / 2.0))};
    }
    static std::array<int, 2> rightCell(int x, int y, Step s) {
        return {static_cast<int>(std::floor(x + (s.dx - s.dy) / 2.0)),
                static_cast<int>(std::floor(y + (s.dy + s.dx) / 2.0))};
    }
    bool insideLeft(int x, int y, Step s) const {
        auto [cx, cy] = leftCell(x, y, s);
        return inside(cx, cy);
    }
    bool insideRight(int x, int y, Step s) const {
        auto [cx, cy] = rightCell(x, y, s);
        return inside(cx, cy);
    }
    bool onBoundary(int x, int y, Step s) const {
        int nx = x + s.dx, ny = y + s.dy;
        return nx >= 0 && ny >= 0 && nx < kCorners && ny < kCorners && insideLeft(x, y, s) &&
               !insideRight(x, y, s);
    }
    std::size_t edge(int x, int y, Step s) const {
        return (static_cast<std::size_t>(y) * kCorners + static_cast<std::size_t>(x)) * 4 +
               static_cast<std::size_t>(s.index());
    }
    bool walked(int x, int y, Step s) const { return walked_[edge(x, y, s)]; }
    int componentLeftOf(int x, int y, Step s) const {
        auto [cx, cy] = leftCell(x, y, s);
        return component_[static_cast<std::size_t>(cy) * kSheetCells +
                          static_cast<std::size_t>(cx)];
    }

    // Keeps the region on the left; where two cells of it touch only at a corner, the walk
    // turns back to its own cell, so regions are 4-connected, as they are labelled.
    Polyline walkRing(int x, int y, Step s) {
        Polyline ring{{static_cast<double>(x), static_cast<double>(y)}};
        const int startX = x, startY = y;
        const Step start = s;
        do {
            walked_[edge(x, y, s)] = true;
            x += s.dx;
            y += s.dy;
            Step next = s;
            bool aheadLeft = insideLeft(x, y, s), aheadRight = insideRight(x, y, s);
            if (aheadLeft && aheadRight) {
                next = s.right();
            } else if (!aheadLeft) {
                next = s.left();
            }
            if (next.dx != s.dx || next.dy != s.dy) {
                ring.push_back({static_cast<double>(x), static_cast<double>(y)});
            }
            s = next;
        } while (x != startX || y != startY || s.dx != start.dx || s.dy != start.dy);
        if (ring.back() != ring.front()) {
            ring.push_back(ring.front());
        }
        return ring;
    }

    // A walk passes a corner twice where cells of the region touch only there. GIS readers
    // take no ring that touches itself, so the walk is cut there into rings that only touch one
    // another: an outer ring and a hole, or two holes.
    static std::vector<Polyline> simpleRings(const Polyline& walk) {
        std::vector<Polyline> rings;
        Polyline open;
        std::map<std::pair<double, double>, std::size_t> seen;
        for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
            const SheetPoint& p = walk[k];
            auto [at, fresh] = seen.try_emplace({p.x, p.y}, open.size());
            if (!fresh) {
                Polyline loop(open.begin() + static_cast<std::ptrdiff_t>(at->second), open.end());
                loop.push_back(p);
                for (std::size_t m = at->second + 1; m < open.size(); ++m) {
                    seen.erase({open[m].x, open[m].y});
                }
                open.resize(at->second + 1);
                rings.push_back(std::move(loop));
                continue;
            }
            open.push_back(p);
        }
        open.push_back(open.front());
        rings.push_back(std::move(open));
        return rings;
    }

    static double signedArea(const Polyline& ring) {
        double twice = 0;
        for (std::size_t k = 0; k + 1 < ring.size(); ++k) {
            twice += ring[k].x * ring[k + 1].y - ring[k + 1].x * ring[k].y;
        }
        return twice / 2;
    }

    void labelComponents() {
        std::vector<std::array<int, 2>> pending;
        for (int cy = 0; cy < kSheetCells; ++cy) {
            for (int cx = 0; cx < kSheetCells; ++cx) {
                if (!inside(cx, cy) || label(cx, cy) >= 0) {
                    continue;
                }
                pending.push_back({cx, cy});
                label(cx, cy) = components_;
                while (!pending.empty()) {
                    auto [px, py] = pending.back();
                    pending.pop_back();
                    for (Step s : kSteps) {
                        int nx = px + s.dx, ny = py + s.dy;
                        if (inside(nx, ny) && label(nx, ny) < 0) {
                            label(nx, ny) = components_;
                            pending.push_back({nx, ny});
                        }
                    }
                }
                ++components_;
            }
        }
    }
    int& label(int cx, int cy) {
        return component_[static_cast<std::size_t>(cy) * kSheetCells +
                          static_cast<std::size_t>(cx)];
    }

    const PlaneDifference& d_;
    std::vector<int> component_;
    std::vector<bool> walked_;
    int components_ = 0;
};

}  // namespace

std::vector<Polygon> regionsAbovePlane(const PlaneDifference& difference) {
    return RegionWalk(difference).polygons();
}

}  // namespace geo
