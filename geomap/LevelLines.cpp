#include "geomap/LevelLines.h"

#include <array>

#include "geomap/MapCells.h"

namespace geomap {

namespace {

constexpr int kCells = MapCells::kCells;
// The sides of the squares: between (c, r) and (c + 1, r), then between (c, r) and (c, r + 1).
constexpr int kAcross = (kCells - 1) * kCells;
constexpr int kSides = 2 * kAcross;

int acrossSide(int column, int row) {
    return (row - 1) * (kCells - 1) + (column - 1);
}
int downSide(int column, int row) {
    return kAcross + (row - 1) * kCells + (column - 1);
}

}  // namespace

std::vector<geo::Polyline> levelLines(const LevelField& field) {
    auto value = [&](int c, int r) { return field.value[MapCells::index(c, r)]; };
    auto group = [&](int c, int r) { return field.group[MapCells::index(c, r)]; };
    std::vector<geo::SheetPoint> point(kSides);
    std::vector<std::array<int, 2>> joined(kSides, {-1, -1});
    auto join = [&](int a, int b) {
        (joined[a][0] < 0 ? joined[a][0] : joined[a][1]) = b;
        (joined[b][0] < 0 ? joined[b][0] : joined[b][1]) = a;
    };
    for (int r = 1; r < kCells; ++r) {
        for (int c = 1; c < kCells; ++c) {
            const int g = group(c, r);
            if (g < 0 || group(c + 1, r) != g || group(c, r + 1) != g || group(c + 1, r + 1) != g) {
                continue;
            }
            // Corners clockwise from the north-west, and the side from each to the next.
            const std::array<std::array<int, 2>, 4> corner{
                {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}};
            const std::array<int, 4> sideId{acrossSide(c, r), downSide(c + 1, r),
                                            acrossSide(c, r + 1), downSide(c, r)};
            std::array<bool, 4> up{};
            for (int k = 0; k < 4; ++k) {
                up[k] = value(corner[k][0], corner[k][1]) >= 0;
            }
            std::array<int, 4> crossed{};
            int count = 0;
            for (int k = 0; k < 4; ++k) {
                const int n = (k + 1) % 4;
                if (up[k] != up[n]) {
                    const double fa = value(corner[k][0], corner[k][1]);
                    const double fb = value(corner[n][0], corner[n][1]);
                    const double t = fa / (fa - fb);
                    point[sideId[k]] = {corner[k][0] - 0.5 + t * (corner[n][0] - corner[k][0]),
                                        corner[k][1] - 0.5 + t * (corner[n][1] - corner[k][1])};
                    crossed[count++] = sideId[k];
                }
            }
            if (count == 2) {
                join(crossed[0], crossed[1]);
            } else if (count == 4) {
                // A saddle: the mean of the four decides whether the cells at or above 0 join
                // across the middle, as the outcrop lines decide it.
                const double mean =
                    (value(c, r) + value(c + 1, r) + value(c + 1, r + 1) + value(c, r + 1)) / 4;
                if (up[1] == (mean >= 0)) {
                    join(crossed[0], crossed[3]);
                    join(crossed[1], crossed[2]);
                } else {
                    join(crossed[0], crossed[1]);
                    join(crossed[2], crossed[3]);
                }
            }
        }
    }

    std::vector<geo::Polyline> lines;
    std::vector<char> used(kSides, 0);
    auto walk = [&](int start) {
        geo::Polyline line{point[start]};
        used[start] = 1;
        int at = start, previous = -1;
        for (;;) {
            int next = -1;
            for (int neighbour : joined[at]) {
                if (neighbour >= 0 && neighbour != previous &&
                    (!used[neighbour] || neighbour == start)) {
                    next = neighbour;
                    break;
                }
            }
            if (next < 0) {
                break;
            }
            line.push_back(point[next]);
            if (next == start) {
                break;
            }
            used[next] = 1;
            previous = at;
            at = next;
        }
        lines.push_back(std::move(line));
    };
    // Open lines from one of their ends first, then the closed ones.
    for (int side = 0; side < kSides; ++side) {
        if (!used[side] && joined[side][0] >= 0 && joined[side][1] < 0) {
            walk(side);
        }
    }
    for (int side = 0; side < kSides; ++side) {
        if (!used[side] && joined[side][0] >= 0) {
            walk(side);
        }
    }
    return lines;
}

}  // namespace geomap
