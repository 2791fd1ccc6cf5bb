#include "cutfiles/EtchLines.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "cutfiles/PolygonOps.h"

namespace cutfiles {

namespace {

// Two stretches lie on one another when they are this close: both come from the same numbers
// of the cells, or from the same nanometre grid.
constexpr double kOnTheCutMm = 1e-5;

struct Segment {
    MmPoint a;
    MmPoint b;
};

// The card's cut segments, found by the squares of a coarse grid they cross.
class CutSegments {
  public:
    CutSegments(const std::vector<Outline>& card, double squareMm) : square_(squareMm) {
        for (const Outline& outline : card) {
            add(outline.outer);
            for (const MmRing& hole : outline.holes) {
                add(hole);
            }
        }
    }

    // The parts of [0, 1] along a to b that lie on a cut segment, from the start.
    std::vector<std::pair<double, double>> onTheCut(MmPoint a, MmPoint b) const {
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        std::vector<std::pair<double, double>> covered;
        if (length == 0) {
            return covered;
        }
        std::vector<std::size_t> seen;
        forSquares(a, b, [&](long key) {
            auto found = squares_.find(key);
            if (found == squares_.end()) {
                return;
            }
            for (std::size_t k : found->second) {
                if (std::find(seen.begin(), seen.end(), k) != seen.end()) {
                    continue;
                }
                seen.push_back(k);
                const Segment& s = segments_[k];
                // Both ends of the cut segment on the line through a and b.
                auto off = [&](MmPoint p) {
                    return ((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
                };
                if (std::abs(off(s.a)) > kOnTheCutMm || std::abs(off(s.b)) > kOnTheCutMm) {
                    continue;
                }
                auto along = [&](MmPoint p) {
                    return ((p.x - a.x) * dx + (p.y - a.y) * dy) / (length * length);
                };
                double from = std::max(0.0, std::min(along(s.a), along(s.b)));
                double to = std::min(1.0, std::max(along(s.a), along(s.b)));
                if (to - from > kOnTheCutMm / length) {
                    covered.emplace_back(from, to);
                }
            }
        });
        std::sort(covered.begin(), covered.end());
        return covered;
    }

  private:
    void add(const MmRing& ring) {
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const Segment s{ring[k], ring[(k + 1) % ring.size()]};
            forSquares(s.a, s.b, [&](long key) { squares_[key].push_back(segments_.size()); });
            segments_.push_back(s);
        }
    }

    template <typename Visit>
    void forSquares(MmPoint a, MmPoint b, Visit visit) const {
        auto index = [this](double v) { return static_cast<long>(std::floor(v / square_)); };
        const long x0 = index(std::min(a.x, b.x) - kOnTheCutMm);
        const long x1 = index(std::max(a.x, b.x) + kOnTheCutMm);
        const long y0 = index(std::min(a.y, b.y) - kOnTheCutMm);
        const long y1 = index(std::max(a.y, b.y) + kOnTheCutMm);
        for (long x = x0; x <= x1; ++x) {
            for (long y = y0; y <= y1; ++y) {
                visit(x * 1'000'003L + y);
            }
        }
    }

    double square_;
    std::vector<Segment> segments_;
    std::map<long, std::vector<std::size_t>> squares_;
};

// The ring's stretches that are not on the cut, as lines that follow the ring.
void stretchesOff(const MmRing& ring, const CutSegments& cut, std::vector<MmLine>& out) {
    std::vector<MmLine> lines;
    bool open = false;  // the last line reaches the end of the segment before
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const MmPoint a = ring[k], b = ring[(k + 1) % ring.size()];
        auto at = [&](double t) {
            return t == 0 ? a : t == 1 ? b : MmPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        };
        double from = 0;
        auto keep = [&](double to) {
            if (to <= from) {
                return;
            }
            if (!(open && from == 0)) {
                lines.push_back({at(from)});
            }
            lines.back().push_back(at(to));
        };
        for (auto [start, end] : cut.onTheCut(a, b)) {
            keep(start);
            from = std::max(from, end);
        }
        const bool reachesEnd = from < 1;
        keep(1);
        open = reachesEnd;
    }
    // The ring closes: a line that runs into its first point goes on as the first line.
    if (lines.size() > 1 && open && lines.front().front() == ring.front() &&
        lines.back().back() == ring.front()) {
        lines.back().insert(lines.back().end(), lines.front().begin() + 1, lines.front().end());
        lines.erase(lines.begin());
    }
    out.insert(out.end(), lines.begin(), lines.end());
}

}  // namespace

std::vector<std::vector<MmLine>> etchLines(const std::vector<Outline>& next,
                                           const std::vector<Outline>& card) {
    std::vector<std::vector<MmLine>> etch(card.size());
    if (next.empty() || card.empty()) {
        return etch;
    }
    double extent = 0;
    for (const Outline& outline : card) {
        const Box box = boundsOf(outline);
        extent = std::max({extent, box.right, box.bottom});
    }
    const CutSegments cut(card, std::max(extent / 256, 1e-3));
    std::vector<MmLine> lines;
    for (const Outline& outline : next) {
        stretchesOff(outline.outer, cut, lines);
        for (const MmRing& hole : outline.holes) {
            stretchesOff(hole, cut, lines);
        }
    }
    for (std::size_t p = 0; p < card.size(); ++p) {
        const Box box = boundsOf(card[p]);
        std::vector<MmLine> near;
        for (const MmLine& line : lines) {
            const bool meets = std::any_of(line.begin(), line.end(), [&](MmPoint q) {
                return q.x >= box.left && q.x <= box.right && q.y >= box.top && q.y <= box.bottom;
            });
            if (meets) {
                near.push_back(line);
            }
        }
        etch[p] = linesWithin(near, {card[p]});
    }
    return etch;
}

}  // namespace cutfiles
