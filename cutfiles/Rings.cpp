#include "cutfiles/Rings.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;
constexpr int kCorners = kCells + 1;

// Directions of travel along cell edges, y pointing south: a quarter turn right is + 1.
enum Direction : int { east = 0, south = 1, west = 2, north = 3 };
constexpr std::array<int, 4> kStepX = {1, 0, -1, 0};
constexpr std::array<int, 4> kStepY = {0, 1, 0, -1};

std::size_t cornerIndex(int x, int y) {
    return static_cast<std::size_t>(y) * kCorners + static_cast<std::size_t>(x);
}

// The cell on the right of the edge leaving (x, y) in direction d: the cell the edge bounds.
GridPoint cellRightOf(int x, int y, int d) {
    switch (d) {
        case east:
            return {x + 1, y + 1};
        case south:
            return {x, y + 1};
        case west:
            return {x, y};
        default:
            return {x + 1, y};
    }
}

}  // namespace

Components componentsOf(const CellMask& mask) {
    // In one pass in the order of the numbering, each held cell joins the pieces of its
    // neighbours already passed, west and north, as sets that are merged; a second pass numbers
    // each set by its first cell. The first cell of a piece is where a flood from the scan would
    // find it, so the numbers are the flood's, at a few steps a cell rather than a search of four
    // neighbours and a stack.
    constexpr std::size_t kStride = kCells + 2;
    Components found;
    std::vector<int>& label = found.labels;
    label.assign(kStride * kStride, 0);
    std::vector<int> parent{0};  // set k's parent; set 0 is no piece
    auto root = [&parent](int k) {
        while (parent[static_cast<std::size_t>(k)] != k) {
            int& up = parent[static_cast<std::size_t>(k)];
            up = parent[static_cast<std::size_t>(up)];  // halve the path on the way
            k = up;
        }
        return k;
    };
    for (int i = 1; i <= kCells; ++i) {
        int* column = label.data() + static_cast<std::size_t>(i) * kStride;
        const int* west = column - kStride;
        for (int j = 1; j <= kCells; ++j) {
            if (!mask.at(i, j)) {
                continue;
            }
            const int a = west[j] ? root(west[j]) : 0;
            const int b = column[j - 1] ? root(column[j - 1]) : 0;
            if (a == 0 && b == 0) {
                column[j] = static_cast<int>(parent.size());
                parent.push_back(column[j]);
            } else if (a == 0 || b == 0 || a == b) {
                column[j] = a | b;
            } else {
                // The older set stays the root: its first cell comes first.
                column[j] = std::min(a, b);
                parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    std::vector<int> number(parent.size(), 0);
    int& count = found.count;
    count = 0;
    for (std::size_t k = 1; k < parent.size(); ++k) {
        // A root is older than every set merged into it, so it is numbered before them.
        const int r = root(static_cast<int>(k));
        number[k] = r == static_cast<int>(k) ? ++count : number[static_cast<std::size_t>(r)];
    }
    for (int& cell : label) {
        cell = number[static_cast<std::size_t>(cell)];
    }
    return found;
}

void fillRing(const Ring& ring, CellMask& mask, bool held) {
    // A cell is inside when an odd number of the ring's north-south edges lie west of its centre
    // on its row. Each edge is put on the rows it crosses once, so that a long ring costs its
    // length rather than its length for every row it spans.
    std::vector<GridPoint> crossings;  // (x, row) of every crossing
    crossings.reserve(ring.size());
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const GridPoint& p = ring[k];
        const GridPoint& q = ring[(k + 1) % ring.size()];
        if (p.x == q.x) {
            for (int y = std::min(p.y, q.y); y < std::max(p.y, q.y); ++y) {
                crossings.push_back({p.x, y});
            }
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const GridPoint& a, const GridPoint& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // A closed ring crosses each row an even number of times: they pair up along it.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        for (int x = crossings[k].x; x < crossings[k + 1].x; ++x) {
            mask.set(x + 1, crossings[k].y + 1, held);
        }
    }
}

std::int64_t signedCellArea(const Ring& ring) {
    if (ring.empty()) {
        return 0;
    }
    std::int64_t twice = 0;
    const GridPoint* p = &ring.back();  // the last vertex joins the first
    for (const GridPoint& q : ring) {
        twice += static_cast<std::int64_t>(p->x) * q.y - static_cast<std::int64_t>(q.x) * p->y;
        p = &q;
    }
    return twice / 2;
}

std::vector<Piece> tracePieces(const CellMask& mask) {
    // Edges between a held and an unheld cell, as bits of direction at the corner they leave.
    std::vector<std::uint8_t> outgoing(static_cast<std::size_t>(kCorners) * kCorners, 0);
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            if (!mask.at(i, j)) {
                continue;
            }
            const int x = i - 1;
            const int y = j - 1;
            if (!mask.at(i, j - 1)) {
                outgoing[cornerIndex(x, y)] |= 1 << east;
            }
            if (!mask.at(i + 1, j)) {
                outgoing[cornerIndex(x + 1, y)] |= 1 << south;
            }
            if (!mask.at(i, j + 1)) {
                outgoing[cornerIndex(x + 1, y + 1)] |= 1 << west;
            }
            if (!mask.at(i - 1, j)) {
                outgoing[cornerIndex(x, y + 1)] |= 1 << north;
            }
        }
    }

    const std::vector<std::uint8_t> edges = outgoing;
    const Components components = componentsOf(mask);
    std::vector<Piece> pieces(static_cast<std::size_t>(components.count));
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            if (int c = components.at(i, j)) {
                ++pieces[static_cast<std::size_t>(c - 1)].cells;
            }
        }
    }

    Ring walked;  // grown once, so that each ring is allocated once at its size
    for (int y = 0; y < kCorners; ++y) {
        for (int x = 0; x < kCorners; ++x) {
            while (std::uint8_t left = outgoing[cornerIndex(x, y)]) {
                const int startDirection = __builtin_ctz(left);
                walked.clear();
                int px = x;
                int py = y;
                int d = startDirection;
                while (true) {
                    outgoing[cornerIndex(px, py)] &= static_cast<std::uint8_t>(~(1 << d));
                    px += kStepX[d];
                    py += kStepY[d];
                    // Turning right first keeps to the cell just passed, so cells that touch
                    // only at a corner stay on rings of their own. The choice is made among all
                    // edges, spent or not, so that each arrival pairs with one departure.
                    const std::uint8_t here = edges[cornerIndex(px, py)];
                    int next = d;
                    for (int turn : {1, 0, 3}) {
                        if (here & (1 << ((d + turn) % 4))) {
                            next = (d + turn) % 4;
                            break;
                        }
                    }
                    if (next != d) {
                        walked.push_back({px, py});
                    }
                    if (px == x && py == y && next == startDirection) {
                        break;
                    }
                    d = next;
                }
                Ring ring(walked);
                GridPoint cell = cellRightOf(x, y, startDirection);
                int c = components.at(cell.x, cell.y);
                Piece& piece = pieces[static_cast<std::size_t>(c - 1)];
                if (signedCellArea(ring) > 0) {
                    piece.outer = std::move(ring);
                } else {
                    piece.holes.push_back(std::move(ring));
                }
            }
        }
    }
    return pieces;
}

}  // namespace cutfiles
