/*
 * Traces the lines on which a field of cell values meets a level. Each square of four neighbouring
 * cell centres with data adds crossings on its sides and joins them in pairs; the joins are then
 * walked from crossing to crossing into polylines. A crossing has one id whichever square meets
 * it, and this is what links the pieces of neighbouring squares.
 */
#include "handouts/LevelLines.h"

#include <algorithm>
#include <array>
#include <limits>

namespace handouts {

namespace {

constexpr int kCells = geo::kSheetCells;

// A crossing is named by the side of the square it lies on: between (column, row) and the cell
// east of it, or the cell south of it.
int acrossId(int column, int row) {
    // Even ids lie between a cell and its east neighbour, odd ids between it and its south one.
    // With 200 cells a row, cell (3, 2) gives 404 and 405.
    return ((row - 1) * kCells + (column - 1)) * 2;
}
int downId(int column, int row) {
    return ((row - 1) * kCells + (column - 1)) * 2 + 1;
}
constexpr int kNone = -1;

// A side belongs to at most two squares and each joins it once, so two slots a crossing are
// enough. An empty first slot means not yet met, an empty second one marks the end of an open
// line.
struct Tracer {
    const CellField& field;
    double level;
    // Each crossing's point and the two crossings it is joined to.
    std::vector<geo::SheetPoint> points = std::vector<geo::SheetPoint>(2 * kCells * kCells);
    std::vector<std::array<int, 2>> joined =
        std::vector<std::array<int, 2>>(2 * kCells * kCells, {kNone, kNone});
    std::vector<int> found{};  // in the order first met

    bool up(int column, int row) const { return field.at(column, row) >= level; }

    // Call it only for neighbours on opposite sides of the level, or fa - fb may be zero. Values 4
    // below and 6 above give t = 0.4. Taking the smaller column or row makes the id the same from
    // either direction.
    int crossing(int ca, int ra, int cb, int rb) {
        const int id = ra == rb ? acrossId(std::min(ca, cb), ra) : downId(ca, std::min(ra, rb));
        if (joined[id][0] == kNone) {
            const double fa = field.at(ca, ra) - level, fb = field.at(cb, rb) - level;
            const double t = fa / (fa - fb);
            points[id] = {ca - 0.5 + t * (cb - ca), ra - 0.5 + t * (rb - ra)};
            found.push_back(id);
        }
        return id;
    }
    void join(int a, int b) {
        (joined[a][0] == kNone ? joined[a][0] : joined[a][1]) = b;
        (joined[b][0] == kNone ? joined[b][0] : joined[b][1]) = a;
    }
    // Corners run clockwise from the north-west, so side 0 is north, 1 east, 2 south and 3 west.
    // Going round, the changes between above and below come to 0, 2 or 4.
    void square(int c, int r) {
        const std::array<std::array<int, 2>, 4> corner{
            {{c, r}, {c + 1, r}, {c + 1, r + 1}, {c, r + 1}}};
        std::array<bool, 4> above{};
        for (int k = 0; k < 4; ++k) {
            above[k] = up(corner[k][0], corner[k][1]);
        }
        std::array<int, 4> side{};
        int sides = 0;
        for (int k = 0; k < 4; ++k) {
            const int n = (k + 1) % 4;
            if (above[k] != above[n]) {
                side[sides++] = crossing(corner[k][0], corner[k][1], corner[n][0], corner[n][1]);
            }
        }
        if (sides == 2) {
            join(side[0], side[1]);
        } else if (sides == 4) {
            const double mean = (field.at(c, r) + field.at(c + 1, r) + field.at(c + 1, r + 1) +
                                 field.at(c, r + 1)) /
                                4;
            // Corners 0, 10, 0, 10 have mean 5. At level 4 the middle is above, like the
            // north-east corner, so the lines cut off the north-west and south-east corners; at
            // level 6 they cut off the other two.
            if (above[1] == (mean >= level)) {
                join(side[0], side[3]);
                join(side[1], side[2]);
            } else {
                join(side[0], side[1]);
                join(side[2], side[3]);
            }
        }
    }
};

}  // namespace

CellField::CellField() : values_(kCells * kCells, 0), data_(kCells * kCells, 0) {}

CellField CellField::ofGround(const sheet::ElevationGrid& ground) {
    CellField field;
    for (int row = 1; row <= kCells; ++row) {
        for (int column = 1; column <= kCells; ++column) {
            // Negative ground counts as no data, and its cell stays empty.
            if (ground.at(column, row) >= 0) {
                field.set(column, row, ground.at(column, row));
            }
        }
    }
    return field;
}

double CellField::lowest() const {
    // A field without data gives plus infinity here and minus infinity from highest(), so highest
    // below lowest tells an empty field.
    double lowest = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < values_.size(); ++k) {
        if (data_[k]) {
            lowest = std::min(lowest, values_[k]);
        }
    }
    return lowest;
}

double CellField::highest() const {
    double highest = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < values_.size(); ++k) {
        if (data_[k]) {
            highest = std::max(highest, values_[k]);
        }
    }
    return highest;
}

std::vector<geo::Polyline> levelLines(const CellField& field, double level) {
    Tracer tracer{field, level};
    for (int r = 1; r < kCells; ++r) {
        for (int c = 1; c < kCells; ++c) {
            if (!field.hasData(c, r) || !field.hasData(c + 1, r) || !field.hasData(c, r + 1) ||
                !field.hasData(c + 1, r + 1)) {
                continue;
            }
            tracer.square(c, r);
        }
    }
    std::vector<geo::Polyline> lines;
    std::vector<char> used(tracer.joined.size(), 0);
    // Follows the joins one way from the start. Skipping the previous crossing stops it turning
    // back, while allowing the start again lets a closed line repeat its first point.
    auto walk = [&](int start) {
        geo::Polyline line{tracer.points[start]};
        used[start] = 1;
        int at = start, previous = kNone;
        for (;;) {
            int next = kNone;
            for (int candidate : tracer.joined[at]) {
                if (candidate != kNone && candidate != previous &&
                    (!used[candidate] || candidate == start)) {
                    next = candidate;
                    break;
                }
            }
            if (next == kNone) {
                break;
            }
            line.push_back(tracer.points[next]);
            if (next == start) {
                break;
            }
            used[next] = 1;
            previous = at;
            at = next;
        }
        lines.push_back(std::move(line));
    };
    std::vector<int> ids = tracer.found;
    std::sort(ids.begin(), ids.end());
    // Open lines go first, from an end: started in the middle, a walk would take just one half of
    // the line.
    for (int id : ids) {
        if (!used[id] && tracer.joined[id][1] == kNone) {
            walk(id);
        }
    }
    // What is still unused lies on closed lines, where any crossing will do as a start.
    for (int id : ids) {
        if (!used[id]) {
            walk(id);
        }
    }
    return lines;
}

}  // namespace handouts
