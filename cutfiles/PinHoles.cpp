#include "cutfiles/PinHoles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;
// Pins this far apart (in cells) hold the cards against turning; closer ones are taken only when
// nothing farther holds as many layers.
constexpr int kFarApartCells = kCells / 3;

// Cells whose whole rectangle of `reachX` cells east and west and `reachY` cells north and south
// lies on the card.
CellMask eroded(const CellMask& cut, int reachX, int reachY) {
    std::vector<int> sums(static_cast<std::size_t>(kCells + 1) * (kCells + 1), 0);
    auto sum = [&sums](int i, int j) -> int& {
        return sums[static_cast<std::size_t>(i) * (kCells + 1) + static_cast<std::size_t>(j)];
    };
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            sum(i, j) = (cut.at(i, j) ? 1 : 0) + sum(i - 1, j) + sum(i, j - 1) - sum(i - 1, j - 1);
        }
    }
    CellMask inner;
    const int area = (2 * reachX + 1) * (2 * reachY + 1);
    for (int i = 1 + reachX; i <= kCells - reachX; ++i) {
        for (int j = 1 + reachY; j <= kCells - reachY; ++j) {
            int held = sum(i + reachX, j + reachY) - sum(i - reachX - 1, j + reachY) -
                       sum(i + reachX, j - reachY - 1) + sum(i - reachX - 1, j - reachY - 1);
            inner.set(i, j, held == area);
        }
    }
    return inner;
}

struct Cell {
    int i;
    int j;
};

std::int64_t distanceSquared(Cell a, Cell b) {
    std::int64_t di = a.i - b.i;
    std::int64_t dj = a.j - b.j;
    return di * di + dj * dj;
}

// The farthest pair among the cells, found among the extremes in eight directions: close to the
// true farthest pair, and linear in the number of cells.
std::pair<Cell, Cell> farApart(const std::vector<Cell>& cells) {
    std::vector<Cell> extremes;
    for (auto [a, b] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
        Cell low = cells.front();
        Cell high = cells.front();
        for (const Cell& c : cells) {
            if (a * c.i + b * c.j < a * low.i + b * low.j) {
                low = c;
            }
            if (a * c.i + b * c.j > a * high.i + b * high.j) {
                high = c;
            }
        }
        extremes.push_back(low);
        extremes.push_back(high);
    }
    std::pair<Cell, Cell> best{extremes[0], extremes[0]};
    for (const Cell& p : extremes) {
        for (const Cell& q : extremes) {
            if (distanceSquared(p, q) > distanceSquared(best.first, best.second)) {
                best = {p, q};
            }
        }
    }
    return best;
}

}  // namespace

std::vector<PinHole> placePinHoles(const std::vector<CellMask>& cards, CellMm cellMm) {
    // Cells of card round the pin's cell, each way, that hold the hole and its rim.
    auto reachOver = [](double cell) {
        return static_cast<int>(std::ceil((kPinDiameterMm / 2 + kPinRimMm) / cell - 0.5));
    };
    const int reachX = reachOver(cellMm.x);
    const int reachY = reachOver(cellMm.y);
    if (cards.empty() || 2 * std::max(reachX, reachY) + 1 > kCells) {
        return {};
    }
    std::vector<CellMask> holding;
    for (const CellMask& card : cards) {
        holding.push_back(eroded(card, reachX, reachY));
    }
    // How many layers from the bottom up hold a pin at each cell.
    std::vector<int> depth(static_cast<std::size_t>(kCells) * kCells, 0);
    int deepest = 0;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            int d = 0;
            while (d < static_cast<int>(holding.size()) &&
                   holding[static_cast<std::size_t>(d)].at(i, j)) {
                ++d;
            }
            depth[static_cast<std::size_t>(i - 1) * kCells + static_cast<std::size_t>(j - 1)] = d;
            deepest = std::max(deepest, d);
        }
    }
    if (deepest == 0) {
        return {};
    }
    std::pair<Cell, Cell> chosen{};
    for (int d = deepest; d >= 1; --d) {
        std::vector<Cell> cells;
        for (int i = 1; i <= kCells; ++i) {
            for (int j = 1; j <= kCells; ++j) {
                if (depth[static_cast<std::size_t>(i - 1) * kCells +
                          static_cast<std::size_t>(j - 1)] >= d) {
                    cells.push_back({i, j});
                }
            }
        }
        if (cells.empty()) {
            continue;
        }
        chosen = farApart(cells);
        if (distanceSquared(chosen.first, chosen.second) >=
            static_cast<std::int64_t>(kFarApartCells) * kFarApartCells) {
            break;
        }
    }
    std::vector<PinHole> pins;
    for (Cell c : {chosen.first, chosen.second}) {
        PinHole pin{(c.i - 0.5) * cellMm.x, (c.j - 0.5) * cellMm.y, {}};
        for (const CellMask& h : holding) {
            pin.inLayer.push_back(h.at(c.i, c.j));
        }
        pins.push_back(std::move(pin));
        if (distanceSquared(chosen.first, chosen.second) == 0) {
            break;  // one place only: a single pin
        }
    }
    return pins;
}

}  // namespace cutfiles
