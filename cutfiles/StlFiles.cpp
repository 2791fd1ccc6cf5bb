#include "cutfiles/StlFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "sheet/ModelLayers.h"

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;
constexpr double kSaddleGapMm = 0.001;

struct Point3 {
    double x, y, z;
};

Point3 minus(Point3 a, Point3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3 cross(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(Point3 a, Point3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vertex toVertex(Point3 p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

// Adds the triangle turned so that its normal points along `outward`.
void addFacing(std::vector<Triangle>& out, Point3 a, Point3 b, Point3 c, Point3 outward) {
    if (dot(cross(minus(b, a), minus(c, a)), outward) < 0) {
        std::swap(b, c);
    }
    out.push_back({toVertex(a), toVertex(b), toVertex(c)});
}

// Heights of the stepped model by cell, 0 off the sheet, indexed [column][row] from 0 to 201.
class Heights {
  public:
    double at(int column, int row) const {
        return heights_[static_cast<std::size_t>(column) * (kCells + 2) +
                        static_cast<std::size_t>(row)];
    }
    void set(int column, int row, double h) {
        heights_[static_cast<std::size_t>(column) * (kCells + 2) + static_cast<std::size_t>(row)] =
            h;
    }

  private:
    std::vector<double> heights_ =
        std::vector<double>(static_cast<std::size_t>(kCells + 2) * (kCells + 2), 0.0);
};

class SteppedMesh {
  public:
    SteppedMesh(const Heights& heights, double cellMm) : h_(heights), cell_(cellMm) {}

    // Corner (x, y) of the grid, y counted southwards from the north edge, at height z.
    Point3 corner(int x, int y, double z) const { return {x * cell_, (kCells - y) * cell_, z}; }

    void addCells(std::vector<Triangle>& out) const {
        for (int i = 1; i <= kCells; ++i) {
            for (int j = 1; j <= kCells; ++j) {
                double top = h_.at(i, j);
                for (double z : {top, 0.0}) {
                    Point3 nw = corner(i - 1, j - 1, z), ne = corner(i, j - 1, z);
                    Point3 sw = corner(i - 1, j, z), se = corner(i, j, z);
                    Point3 outward{0, 0, z == 0.0 ? -1.0 : 1.0};
                    addFacing(out, nw, sw, se, outward);
                    addFacing(out, nw, se, ne, outward);
                }
            }
        }
    }

    // A wall wherever two neighbouring cells differ in height, facing the lower one; cells off
    // the sheet are at 0.
    void addWalls(std::vector<Triangle>& out) const {
        for (int i = 0; i <= kCells; ++i) {
            for (int j = 1; j <= kCells; ++j) {
                // Between column i and i + 1, along x = i from corner (i, j - 1) to (i, j).
                addWall(out, {i, j}, {i + 1, j}, {i, j - 1}, {i, j});
            }
        }
        for (int j = 0; j <= kCells; ++j) {
            for (int i = 1; i <= kCells; ++i) {
                // Between row j and j + 1, along y = j from corner (i - 1, j) to (i, j).
                addWall(out, {i, j}, {i, j + 1}, {i - 1, j}, {i, j});
            }
        }
    }

  private:
    struct Cell {
        int column, row;
    };
    struct Corner {
        int x, y;
    };

    // The points of a wall's side at corner c from `low` up to `high`: every height of the four
    // cells round the corner, and where the corner is a saddle (two diagonal cells above a level,
    // two below) a point just off the corner towards the higher cell, which the higher cell's
    // other wall at that corner shares.
    std::vector<Point3> side(Corner c, double low, double high, Cell higher) const {
        const std::array<Cell, 4> round = {Cell{c.x, c.y}, Cell{c.x + 1, c.y},
                                           Cell{c.x + 1, c.y + 1}, Cell{c.x, c.y + 1}};
        std::vector<double> levels;
        for (Cell r : round) {
            double z = h_.at(r.column, r.row);
            if (z >= low && z <= high) {
                levels.push_back(z);
            }
        }
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        std::vector<Point3> points;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            points.push_back(corner(c.x, c.y, levels[k]));
            if (k + 1 == levels.size()) {
                break;
            }
            double mid = (levels[k] + levels[k + 1]) / 2;
            std::array<bool, 4> above{};
            for (std::size_t r = 0; r < 4; ++r) {
                above[r] = h_.at(round[r].column, round[r].row) > mid;
            }
            bool saddle = above[0] == above[2] && above[1] == above[3] && above[0] != above[1];
            if (saddle) {
                // Towards the centre of the higher cell: its column is c.x or c.x + 1, its row
                // c.y or c.y + 1.
                double towardsEast = higher.column == c.x + 1 ? 1 : -1;
                double towardsSouth = higher.row == c.y + 1 ? 1 : -1;
                Point3 p = corner(c.x, c.y, mid);
                points.push_back(
                    {p.x + towardsEast * kSaddleGapMm, p.y - towardsSouth * kSaddleGapMm, mid});
            }
        }
        return points;
    }

    void addWall(std::vector<Triangle>& out, Cell a, Cell b, Corner first, Corner second) const {
        double ha = h_.at(a.column, a.row);
        double hb = h_.at(b.column, b.row);
        if (ha == hb) {
            return;
        }
        Cell higher = ha > hb ? a : b;
        Cell lower = ha > hb ? b : a;
        double low = std::min(ha, hb);
        double high = std::max(ha, hb);
        Point3 outward{static_cast<double>(lower.column - higher.column),
                       static_cast<double>(higher.row - lower.row), 0};
        std::vector<Point3> l = side(first, low, high, higher);
        std::vector<Point3> r = side(second, low, high, higher);
        // A ladder between the two sides, always stepping up the side whose next point is lower.
        std::size_t p = 0, q = 0;
        while (p + 1 < l.size() || q + 1 < r.size()) {
            bool upLeft = q + 1 == r.size() || (p + 1 < l.size() && l[p + 1].z <= r[q + 1].z);
            if (upLeft) {
                addFacing(out, l[p], r[q], l[p + 1], outward);
                ++p;
            } else {
                addFacing(out, l[p], r[q], r[q + 1], outward);
                ++q;
            }
        }
    }

    const Heights& h_;
    double cell_;
};

}  // namespace

std::vector<Triangle> steppedSolid(const SheetModel& sheet, const Material& material,
                                   double baseMm) {
    const int v = material.intervalMetres;
    const int lowest = sheet::modelLayerRange(sheet.minHeightText, sheet.maxHeightText, v).lowest;
    Heights heights;
    for (int i = 1; i <= kCells; ++i) {
        for (int j = 1; j <= kCells; ++j) {
            int k = sheet::modelLayer(sheet.elevation.at(i, j), v);
            int layers = k < 0 ? 0 : k - lowest + 1;
            heights.set(i, j, baseMm + layers * material.boardMm);
        }
    }
    SteppedMesh mesh(heights, cellMm(sheet, material));
    std::vector<Triangle> triangles;
    mesh.addCells(triangles);
    mesh.addWalls(triangles);
    return triangles;
}

std::vector<Triangle> smoothSolid(const SheetModel& sheet, const Material& material,
                                  double baseMm) {
    const int v = material.intervalMetres;
    const int lowest = sheet::modelLayerRange(sheet.minHeightText, sheet.maxHeightText, v).lowest;
    const double cell = cellMm(sheet, material);
    // Points at the cell centres, and along the sheet's edges at the edge cells' heights, so the
    // solid stands on the same footprint as the steps: index 0 and kCells + 1 are the edges.
    auto across = [](int k) { return k == 0 ? 0.0 : k > kCells ? kCells : k - 0.5; };
    auto top = [&](int i, int j) -> Point3 {
        int e = sheet.elevation.at(std::clamp(i, 1, kCells), std::clamp(j, 1, kCells));
        double z =
            e < 0 ? baseMm
                  : baseMm + material.boardMm * (1.0 + (e - static_cast<double>(lowest) * v) / v);
        return {across(i) * cell, (kCells - across(j)) * cell, z};
    };
    auto bottom = [&](int i, int j) {
        Point3 p = top(i, j);
        return Point3{p.x, p.y, 0};
    };
    std::vector<Triangle> out;
    for (int i = 0; i <= kCells; ++i) {
        for (int j = 0; j <= kCells; ++j) {
            addFacing(out, top(i, j), top(i, j + 1), top(i + 1, j + 1), {0, 0, 1});
            addFacing(out, top(i, j), top(i + 1, j + 1), top(i + 1, j), {0, 0, 1});
            addFacing(out, bottom(i, j), bottom(i, j + 1), bottom(i + 1, j + 1), {0, 0, -1});
            addFacing(out, bottom(i, j), bottom(i + 1, j + 1), bottom(i + 1, j), {0, 0, -1});
        }
    }
    // The four sides, each a strip from the bottom up to the edge of the surface.
    auto wall = [&](int i0, int j0, int i1, int j1, Point3 outward) {
        addFacing(out, bottom(i0, j0), bottom(i1, j1), top(i1, j1), outward);
        addFacing(out, bottom(i0, j0), top(i1, j1), top(i0, j0), outward);
    };
    constexpr int kEdge = kCells + 1;
    for (int k = 0; k < kEdge; ++k) {
        wall(k, 0, k + 1, 0, {0, 1, 0});
        wall(k, kEdge, k + 1, kEdge, {0, -1, 0});
        wall(0, k, 0, k + 1, {-1, 0, 0});
        wall(kEdge, k, kEdge, k + 1, {1, 0, 0});
    }
    return out;
}

std::string stlBytes(const std::vector<Triangle>& triangles, const std::string& name) {
    std::string out(80, ' ');
    out.replace(0, std::min<std::size_t>(name.size(), 80), name.substr(0, 80));
    auto put32 = [&out](std::uint32_t value) {
        for (int k = 0; k < 4; ++k) {
            out += static_cast<char>((value >> (8 * k)) & 0xFF);
        }
    };
    auto putFloat = [&put32](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        put32(bits);
    };
    put32(static_cast<std::uint32_t>(triangles.size()));
    out.reserve(out.size() + triangles.size() * 50);
    for (const Triangle& t : triangles) {
        Point3 a{t[0].x, t[0].y, t[0].z}, b{t[1].x, t[1].y, t[1].z}, c{t[2].x, t[2].y, t[2].z};
        Point3 n = cross(minus(b, a), minus(c, a));
        double length = std::sqrt(dot(n, n));
        if (length > 0) {
            n = {n.x / length, n.y / length, n.z / length};
        }
        for (double value : {n.x, n.y, n.z}) {
            putFloat(static_cast<float>(value));
        }
        for (const Vertex& p : t) {
            putFloat(p.x);
            putFloat(p.y);
            putFloat(p.z);
        }
        out += '\0';
        out += '\0';
    }
    return out;
}

}  // namespace cutfiles
