#include "geomap/LevelLines.h"

#include <algorithm>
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

// What a tracing keeps of each side of the squares. A drawing traces a line a contact and a
// fault, so the tables are kept from one tracing to the next on the same thread, and only the
// sides a tracing touched are cleared after it.
struct SideTables {
    std::vector<geo::SheetPoint> point = std::vector<geo::SheetPoint>(kSides);
    std::vector<std::array<int, 2>> joined = std::vector<std::array<int, 2>>(kSides, {-1, -1});
    std::vector<char> used = std::vector<char>(kSides, 0);
    std::vector<int> touched;
    std::vector<int> codes = std::vector<int>(MapCells::kCellCount);

    void join(int a, int b) {
        for (auto [side, other] : {std::pair{a, b}, std::pair{b, a}}) {
            std::array<int, 2>& ends = joined[static_cast<std::size_t>(side)];
            if (ends[0] < 0) {
                ends[0] = other;
                touched.push_back(side);
            } else {
                ends[1] = other;
            }
        }
    }
    void clear() {
        for (int side : touched) {
            joined[static_cast<std::size_t>(side)] = {-1, -1};
            used[static_cast<std::size_t>(side)] = 0;
        }
        touched.clear();
    }
};

}  // namespace

std::vector<geo::Polyline> levelLines(const LevelField& field) {
    thread_local SideTables tables;
    std::vector<geo::SheetPoint>& point = tables.point;
    std::vector<std::array<int, 2>>& joined = tables.joined;
    std::vector<char>& used = tables.used;
    // Each cell's group and whether it is at or above 0, in one number: squares whose four
    // cells share a group and do not all lie on one side are found from these alone.
    std::vector<int>& codes = tables.codes;
    for (std::size_t k = 0; k < MapCells::kCellCount; ++k) {
        codes[k] = field.group[k] < 0 ? -1 : 2 * field.group[k] + (field.value[k] >= 0);
    }
    for (int r = 1; r < kCells; ++r) {
        const int* code = codes.data() + MapCells::index(1, r);
        const double* values = field.value.data() + MapCells::index(1, r);
        for (int c = 1; c < kCells; ++c) {
            // This row's cells c - 1 and c, the next row's below them.
            const int a = code[c - 1], b = code[c], d = code[c - 1 + kCells], e = code[c + kCells];
            // A cell left out, cells of two groups, or all on one side: nothing to trace.
            if ((a | b | d | e) < 0 || ((a ^ b) | (a ^ d) | (a ^ e)) != 1) {
                continue;
            }
            // Corners clockwise from the north-west, and the side from each to the next.
            const std::array<double, 4> f{values[c - 1], values[c], values[c + kCells],
                                          values[c - 1 + kCells]};
            const std::array<bool, 4> up{f[0] >= 0, f[1] >= 0, f[2] >= 0, f[3] >= 0};
            const std::array<std::array<int, 2>, 4> corner{
                {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}};
            const std::array<int, 4> sideId{acrossSide(c, r), downSide(c + 1, r),
                                            acrossSide(c, r + 1), downSide(c, r)};
            std::array<int, 4> crossed{};
            int count = 0;
            for (int k = 0; k < 4; ++k) {
                const int n = (k + 1) % 4;
                if (up[k] != up[n]) {
                    const double t = f[k] / (f[k] - f[n]);
                    point[static_cast<std::size_t>(sideId[k])] = {
                        corner[k][0] - 0.5 + t * (corner[n][0] - corner[k][0]),
                        corner[k][1] - 0.5 + t * (corner[n][1] - corner[k][1])};
                    crossed[count++] = sideId[k];
                }
            }
            if (count == 2) {
                tables.join(crossed[0], crossed[1]);
            } else if (count == 4) {
                // A saddle: the mean of the four decides whether the cells at or above 0 join
                // across the middle, as the outcrop lines decide it.
                const double mean = (f[0] + f[1] + f[2] + f[3]) / 4;
                if (up[1] == (mean >= 0)) {
                    tables.join(crossed[0], crossed[3]);
                    tables.join(crossed[1], crossed[2]);
                } else {
                    tables.join(crossed[0], crossed[1]);
                    tables.join(crossed[2], crossed[3]);
                }
            }
        }
    }

    std::vector<geo::Polyline> lines;
    auto walk = [&](int start) {
        geo::Polyline line{point[static_cast<std::size_t>(start)]};
        used[static_cast<std::size_t>(start)] = 1;
        int at = start, previous = -1;
        for (;;) {
            int next = -1;
            for (int neighbour : joined[static_cast<std::size_t>(at)]) {
                if (neighbour >= 0 && neighbour != previous &&
                    (!used[static_cast<std::size_t>(neighbour)] || neighbour == start)) {
                    next = neighbour;
                    break;
                }
            }
            if (next < 0) {
                break;
            }
            line.push_back(point[static_cast<std::size_t>(next)]);
            if (next == start) {
                break;
            }
            used[static_cast<std::size_t>(next)] = 1;
            previous = at;
            at = next;
        }
        lines.push_back(std::move(line));
    };
    // Open lines from one of their ends first, then the closed ones, each side in the order of
    // the sides: the same lines whatever order the squares joined them in.
    std::vector<int> sides = tables.touched;
    std::sort(sides.begin(), sides.end());
    for (int side : sides) {
        const std::array<int, 2>& ends = joined[static_cast<std::size_t>(side)];
        if (!used[static_cast<std::size_t>(side)] && ends[0] >= 0 && ends[1] < 0) {
            walk(side);
        }
    }
    for (int side : sides) {
        if (!used[static_cast<std::size_t>(side)]) {
            walk(side);
        }
    }
    tables.clear();
    return lines;
}

}  // namespace geomap
