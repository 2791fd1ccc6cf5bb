#include "cutfiles/Outlines.h"

#include <algorithm>
#include <cmath>

namespace cutfiles {

MmRing ringInMm(const Ring& ring, CellMm cell) {
    MmRing out;
    out.reserve(ring.size());
    for (const GridPoint& p : ring) {
        out.push_back({p.x * cell.x, p.y * cell.y});
    }
    return out;
}

Outline outlineInMm(const Piece& piece, CellMm cell) {
    Outline out{ringInMm(piece.outer, cell), {}};
    for (const Ring& hole : piece.holes) {
        out.holes.push_back(ringInMm(hole, cell));
    }
    return out;
}

double signedArea(const MmRing& ring) {
    if (ring.empty()) {
        return 0;
    }
    double twice = 0;
    const MmPoint* p = &ring.back();
    for (const MmPoint& q : ring) {
        twice += p->x * q.y - q.x * p->y;
        p = &q;
    }
    return twice / 2;
}

double areaOf(const Outline& outline) {
    double area = signedArea(outline.outer);
    for (const MmRing& hole : outline.holes) {
        area += signedArea(hole);
    }
    return area;
}

Box boundsOf(const Outline& outline) {
    Box box{outline.outer.front().x, outline.outer.front().y, outline.outer.front().x,
            outline.outer.front().y};
    for (const MmPoint& p : outline.outer) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

namespace {

// Calls `visit(column, row)` for every cell whose centre the rings enclose, even-odd, row by
// row, until it returns true.
bool scanCellsInside(const std::vector<MmRing>& rings, CellMm cell,
                     const std::function<bool(int, int)>& visit) {
    constexpr int kCells = CellMask::kCells;
    // Each edge is put on the rows whose centres it crosses, so that a long ring costs its
    // length rather than its length for every row.
    std::vector<std::pair<int, double>> crossings;  // row, x
    for (const MmRing& ring : rings) {
        for (std::size_t k = 0; k < ring.size(); ++k) {
            const MmPoint a = ring[k], b = ring[(k + 1) % ring.size()];
            if (a.y == b.y) {
                continue;
            }
            const double top = std::min(a.y, b.y) / cell.y, bottom = std::max(a.y, b.y) / cell.y;
            // Rows whose centre (row - 0.5) lies in [top, bottom).
            const int first = std::max(1, static_cast<int>(std::ceil(top + 0.5)));
            const int last = std::min(kCells, static_cast<int>(std::ceil(bottom + 0.5)) - 1);
            for (int row = first; row <= last; ++row) {
                const double y = (row - 0.5) * cell.y;
                crossings.emplace_back(row, a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
            }
        }
    }
    std::sort(crossings.begin(), crossings.end());
    // A closed ring crosses each row an even number of times: they pair up along it.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const int row = crossings[k].first;
        // Columns whose centre (column - 0.5) lies in [x0, x1).
        const int first =
            std::max(1, static_cast<int>(std::ceil(crossings[k].second / cell.x + 0.5)));
        const int last = std::min(
            kCells, static_cast<int>(std::ceil(crossings[k + 1].second / cell.x + 0.5)) - 1);
        for (int column = first; column <= last; ++column) {
            if (visit(column, row)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

CellMask cellsInside(const std::vector<MmRing>& rings, CellMm cell) {
    CellMask mask;
    scanCellsInside(rings, cell, [&mask](int column, int row) {
        mask.set(column, row, true);
        return false;
    });
    return mask;
}

bool anyCellInside(const std::vector<MmRing>& rings, CellMm cell,
                   const std::function<bool(int, int)>& test) {
    return scanCellsInside(rings, cell, test);
}

std::vector<MmRing> ringsOf(const Outline& outline) {
    std::vector<MmRing> rings{outline.outer};
    rings.insert(rings.end(), outline.holes.begin(), outline.holes.end());
    return rings;
}

}  // namespace cutfiles
