#include "cutfiles/StlFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "sheet/ModelLayers.h"
#include "wording/Translation.h"

namespace cutfiles {

namespace {

constexpr int kCells = CellMask::kCells;
// How far apart the vertices of two parts of the solid that meet at a corner stand.
constexpr double kApartMm = 0.001;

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

// The edges of the part's columns and rows of cells, in cells: a cell cut by the part's edge is
// a column (or row) of its own, as wide as the part takes of it.
std::vector<double> edgesAcross(double from, double to) {
    std::vector<double> edges{from};
    for (double k = std::floor(from) + 1; k < to; ++k) {
        edges.push_back(k);
    }
    edges.push_back(to);
    return edges;
}

// The stepped solid's columns on a grid of rectangles, each at its height (0: none).
class SteppedGrid {
  public:
    SteppedGrid(const SheetModel& sheet, const Material& material, double baseMm,
                const SolidPart& part)
        : cell_(cellMm(sheet, material)),
          xs_(edgesAcross(part.west, part.east)),
          ys_(edgesAcross(part.north, part.south)),
          columns_(static_cast<int>(xs_.size()) - 1),
          rows_(static_cast<int>(ys_.size()) - 1),
          heights_(static_cast<std::size_t>(columns_) * rows_) {
        const int v = material.intervalMetres;
        const int lowest =
            sheet::modelLayerRange(sheet.minHeightText, sheet.maxHeightText, v).lowest;
        for (int c = 0; c < columns_; ++c) {
            for (int r = 0; r < rows_; ++r) {
                // The sheet's cell this rectangle lies in.
                const int i = static_cast<int>(std::floor((xs_[c] + xs_[c + 1]) / 2)) + 1;
                const int j = static_cast<int>(std::floor((ys_[r] + ys_[r + 1]) / 2)) + 1;
                const int k = sheet::modelLayer(sheet.elevation.at(i, j), v);
                const int layers = k < 0 ? 0 : k - lowest + 1;
                heights_[static_cast<std::size_t>(c) * rows_ + r] =
                    baseMm + layers * material.boardMm;
            }
        }
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Height of a rectangle, 0 off the grid.
    double at(int c, int r) const {
        return c < 0 || r < 0 || c >= columns_ || r >= rows_
                   ? 0
                   : heights_[static_cast<std::size_t>(c) * rows_ + r];
    }
    // Corner (x, y) of the grid at height z, in millimetres with y north, the sheet's south-west
    // corner at the origin.
    Point3 corner(int x, int y, double z) const {
        return {xs_[x] * cell_.x, (kCells - ys_[y]) * cell_.y, z};
    }

  private:
    CellMm cell_;
    std::vector<double> xs_, ys_;
    int columns_, rows_;
    std::vector<double> heights_;
};

// A corner of the grid at a height, as a face's outline passes it.
struct Corner {
    int x, y;
    double z;
    bool operator<(const Corner& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
};

// A face of the solid: a rectangle, flat or upright, the grid's corners it runs through in
// order, the grid's rectangles whose columns it bounds (columns `west` to `east` - 1, rows
// `north` to `south` - 1), and which way is out.
struct Face {
    std::vector<Corner> corners;
    int west, north, east, south;
    Point3 outward;
    bool bounds(int c, int r) const { return c >= west && c < east && r >= north && r < south; }
};

// Builds the stepped solid from faces that merge every run of the grid's rectangles lying in
// one plane, then gives each face every corner that another face has on its edges, so that
// the triangles of two faces meet edge to edge.
class SteppedMesh {
  public:
    explicit SteppedMesh(const SteppedGrid& grid) : g_(grid) {
        addTops();
        addBottom();
        addWalls();
        for (const Face& face : faces_) {
            for (const Corner& c : face.corners) {
                alongX_[{c.z, c.y}].insert(c.x);
                alongY_[{c.z, c.x}].insert(c.y);
                upright_[{c.x, c.y}].insert(c.z);
            }
        }
    }

    std::vector<Triangle> triangles() const {
        std::vector<Triangle> out;
        for (const Face& face : faces_) {
            std::vector<Point3> ring;
            for (std::size_t k = 0; k < face.corners.size(); ++k) {
                const Corner a = face.corners[k];
                const Corner b = face.corners[(k + 1) % face.corners.size()];
                ring.push_back(position(a, face));
                for (const Corner& between : cornersBetween(a, b)) {
                    ring.push_back(position(between, face));
                }
            }
            if (ring.size() == 4) {
                addFacing(out, ring[0], ring[1], ring[2], face.outward);
                addFacing(out, ring[0], ring[2], ring[3], face.outward);
                continue;
            }
            // A fan from the middle: a flat or upright rectangle is convex, so every triangle of
            // it is a true one, whatever lies along its edges.
            Point3 middle{0, 0, 0};
            for (const Corner& c : face.corners) {
                const Point3 p = g_.corner(c.x, c.y, c.z);
                middle = {middle.x + p.x / 4, middle.y + p.y / 4, middle.z + p.z / 4};
            }
            for (std::size_t k = 0; k < ring.size(); ++k) {
                addFacing(out, middle, ring[k], ring[(k + 1) % ring.size()], face.outward);
            }
        }
        return out;
    }

  private:
    // Runs of rectangles of one height, row by row, each grown southwards while the rows below
    // hold the same run.
    template <typename HeightOf>
    void addFlat(HeightOf height, double outwardZ) {
        struct Run {
            int from, to, top;
            double h;
        };
        std::vector<Run> open;
        auto close = [&](const Run& run, int bottom) {
            const double z = outwardZ > 0 ? run.h : 0;
            faces_.push_back({{{run.from, run.top, z},
                               {run.to, run.top, z},
                               {run.to, bottom, z},
                               {run.from, bottom, z}},
                              run.from,
                              run.top,
                              run.to,
                              bottom,
                              {0, 0, outwardZ}});
        };
        for (int r = 0; r <= g_.rows(); ++r) {
            std::vector<Run> runs;
            for (int c = 0; r < g_.rows() && c < g_.columns();) {
                const double h = height(c, r);
                int end = c + 1;
                while (end < g_.columns() && height(end, r) == h) {
                    ++end;
                }
                if (h > 0) {
                    runs.push_back({c, end, r, h});
                }
                c = end;
            }
            std::vector<Run> still;
            for (const Run& run : open) {
                auto same = std::find_if(runs.begin(), runs.end(), [&](const Run& next) {
                    return next.from == run.from && next.to == run.to && next.h == run.h;
                });
                if (same != runs.end()) {
                    still.push_back(run);
                    runs.erase(same);
                } else {
                    close(run, r);
                }
            }
            still.insert(still.end(), runs.begin(), runs.end());
            open = std::move(still);
        }
    }

    void addTops() {
        addFlat([this](int c, int r) { return g_.at(c, r); }, 1);
    }
    void addBottom() {
        addFlat([this](int c, int r) { return g_.at(c, r) > 0 ? 1.0 : 0.0; }, -1);
    }

    // A wall wherever two neighbouring rectangles differ in height, facing the lower one, one a
    // run along which neither changes; rectangles off the grid are at 0.
    void addWalls() {
        for (int x = 0; x <= g_.columns(); ++x) {
            for (int r = 0; r < g_.rows();) {
                const double west = g_.at(x - 1, r), east = g_.at(x, r);
                int end = r + 1;
                while (end < g_.rows() && g_.at(x - 1, end) == west && g_.at(x, end) == east) {
                    ++end;
                }
                if (west != east) {
                    const double low = std::min(west, east), high = std::max(west, east);
                    const bool westHigher = west > east;
                    const int owner = westHigher ? x - 1 : x;
                    faces_.push_back({{{x, r, low}, {x, end, low}, {x, end, high}, {x, r, high}},
                                      owner,
                                      r,
                                      owner + 1,
                                      end,
                                      {westHigher ? 1.0 : -1.0, 0, 0}});
                }
                r = end;
            }
        }
        for (int y = 0; y <= g_.rows(); ++y) {
            for (int c = 0; c < g_.columns();) {
                const double north = g_.at(c, y - 1), south = g_.at(c, y);
                int end = c + 1;
                while (end < g_.columns() && g_.at(end, y - 1) == north && g_.at(end, y) == south) {
                    ++end;
                }
                if (north != south) {
                    const double low = std::min(north, south), high = std::max(north, south);
                    const bool northHigher = north > south;
                    // y runs south on the grid, north in the solid.
                    const int owner = northHigher ? y - 1 : y;
                    faces_.push_back({{{c, y, low}, {end, y, low}, {end, y, high}, {c, y, high}},
                                      c,
                                      owner,
                                      end,
                                      owner + 1,
                                      {0, northHigher ? -1.0 : 1.0, 0}});
                }
                c = end;
            }
        }
    }

    // The corners of other faces on the edge from a to b, from a towards b.
    std::vector<Corner> cornersBetween(Corner a, Corner b) const {
        std::vector<Corner> out;
        auto pick = [&](const std::set<int>& along, int from, int to, auto make) {
            const int low = std::min(from, to), high = std::max(from, to);
            for (auto it = along.upper_bound(low); it != along.end() && *it < high; ++it) {
                out.push_back(make(*it));
            }
            if (from > to) {
                std::reverse(out.begin(), out.end());
            }
        };
        if (a.z == b.z && a.y == b.y) {
            pick(alongX_.at({a.z, a.y}), a.x, b.x, [&](int x) { return Corner{x, a.y, a.z}; });
        } else if (a.z == b.z && a.x == b.x) {
            pick(alongY_.at({a.z, a.x}), a.y, b.y, [&](int y) { return Corner{a.x, y, a.z}; });
        } else {
            const std::set<double>& levels = upright_.at({a.x, a.y});
            for (auto it = levels.upper_bound(std::min(a.z, b.z));
                 it != levels.end() && *it < std::max(a.z, b.z); ++it) {
                out.push_back({a.x, a.y, *it});
            }
            if (a.z > b.z) {
                std::reverse(out.begin(), out.end());
            }
        }
        return out;
    }

    // Where a face's corner stands: at the grid's corner, but a micrometre into the face's own
    // rectangle where it is one of two that meet there only at the corner, at the corner's top
    // of their band of height or on the ground.
    Point3 position(Corner at, const Face& face) const {
        const Point3 p = g_.corner(at.x, at.y, at.z);
        const int cx[4] = {at.x - 1, at.x, at.x, at.x - 1};  // round the corner from the north-west
        const int cy[4] = {at.y - 1, at.y - 1, at.y, at.y};
        double h[4];
        for (int k = 0; k < 4; ++k) {
            h[k] = g_.at(cx[k], cy[k]);
        }
        int own = -1;
        for (int k = 0; k < 4 && own < 0; ++k) {
            own = face.bounds(cx[k], cy[k]) ? k : own;
        }
        if (own < 0) {
            return p;
        }
        // The band of height, if any, in which only the face's rectangle and the one diagonally
        // across the corner stand.
        std::vector<double> levels{0, h[0], h[1], h[2], h[3]};
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
            const double low = levels[k], high = levels[k + 1];
            const bool pair = h[own] >= high && h[(own + 2) % 4] >= high &&
                              h[(own + 1) % 4] <= low && h[(own + 3) % 4] <= low;
            if (!pair) {
                continue;
            }
            if ((at.z == high && h[own] == high) || (at.z == 0 && low == 0)) {
                const double east = cx[own] == at.x ? kApartMm : -kApartMm;
                const double south = cy[own] == at.y ? kApartMm : -kApartMm;
                return {p.x + east, p.y - south, p.z};
            }
        }
        return p;
    }

    const SteppedGrid& g_;
    std::vector<Face> faces_;
    std::map<std::pair<double, int>, std::set<int>> alongX_;   // (z, y) to the x of corners
    std::map<std::pair<double, int>, std::set<int>> alongY_;   // (z, x) to the y of corners
    std::map<std::pair<int, int>, std::set<double>> upright_;  // (x, y) to the z of corners
};

// Where lattice point k of the smooth surface lies across the sheet, in cells: 0 and 201 are
// the sheet's edges, the others the cell centres.
double across(int k) {
    return k <= 0 ? 0.0 : k > kCells ? kCells : k - 0.5;
}

// The lattice points from a part's edge to its other edge: a part is cut along a row or a
// column of centres.
std::pair<int, int> latticeSpan(double from, double to) {
    auto index = [](double v) {
        return v <= 0 ? 0 : v >= kCells ? kCells + 1 : static_cast<int>(std::lround(v + 0.5));
    };
    return {index(from), index(to)};
}

}  // namespace

std::vector<SolidPart> solidTiles(const SheetModel& sheet, const Material& material, Bed bed) {
    const CellMm cell = cellMm(sheet, material);
    // Cuts through the middles of cells, as evenly as the cells allow, in as few pieces as keep
    // each no larger than the bed.
    auto cutsOver = [](double cellMm, double bedMm) {
        if (cellMm / 2 > bedMm) {
            return std::vector<double>{};
        }
        for (int pieces = static_cast<int>(std::ceil(kCells * cellMm / bedMm - 1e-9));; ++pieces) {
            std::vector<double> cuts{0};
            for (int k = 1; k < pieces; ++k) {
                cuts.push_back(std::floor(static_cast<double>(k) * kCells / pieces) + 0.5);
            }
            cuts.push_back(kCells);
            bool fits = true;
            for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
                fits = fits && cuts[k + 1] > cuts[k] && (cuts[k + 1] - cuts[k]) * cellMm <= bedMm;
            }
            if (fits) {
                return cuts;
            }
        }
    };
    const std::vector<double> xs = cutsOver(cell.x, bed.widthMm);
    const std::vector<double> ys = cutsOver(cell.y, bed.heightMm);
    if (xs.empty() || ys.empty()) {
        throw ModelTooLarge(wording::fill(
            wording::translate("cutfiles",
                               "セルが%1 x %2 mmの台より大きいので、立体を分けられません"),
            {std::to_string(bed.widthMm), std::to_string(bed.heightMm)}));
    }
    std::vector<SolidPart> parts;
    for (std::size_t r = 0; r + 1 < ys.size(); ++r) {
        for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
            parts.push_back({xs[c], ys[r], xs[c + 1], ys[r + 1]});
        }
    }
    return parts;
}

std::vector<Triangle> steppedSolid(const SheetModel& sheet, const Material& material, double baseMm,
                                   const SolidPart& part) {
    const SteppedGrid grid(sheet, material, baseMm, part);
    return SteppedMesh(grid).triangles();
}

std::vector<Triangle> smoothSolid(const SheetModel& sheet, const Material& material, double baseMm,
                                  const SolidPart& part) {
    const int v = material.intervalMetres;
    const int lowest = sheet::modelLayerRange(sheet.minHeightText, sheet.maxHeightText, v).lowest;
    const CellMm cell = cellMm(sheet, material);
    const auto [i0, i1] = latticeSpan(part.west, part.east);
    const auto [j0, j1] = latticeSpan(part.north, part.south);
    auto top = [&](int i, int j) -> Point3 {
        int e = sheet.elevation.at(std::clamp(i, 1, kCells), std::clamp(j, 1, kCells));
        if (e < 0 && baseMm == 0) {
            throw std::invalid_argument(
                "the sheet has cells without data, where a smooth solid without a base would "
                "meet its bottom: give it a base");
        }
        double z =
            e < 0 ? baseMm
                  : baseMm + material.boardMm * (1.0 + (e - static_cast<double>(lowest) * v) / v);
        return {across(i) * cell.x, (kCells - across(j)) * cell.y, z};
    };
    auto bottom = [&](int i, int j) {
        return Point3{across(i) * cell.x, (kCells - across(j)) * cell.y, 0};
    };
    std::vector<Triangle> out;
    for (int i = i0; i < i1; ++i) {
        for (int j = j0; j < j1; ++j) {
            addFacing(out, top(i, j), top(i, j + 1), top(i + 1, j + 1), {0, 0, 1});
            addFacing(out, top(i, j), top(i + 1, j + 1), top(i + 1, j), {0, 0, 1});
        }
    }
    // The four sides, each a strip from the bottom up to the edge of the surface, and the
    // bottom as one face: a fan from its middle to every point of the sides' feet.
    auto wall = [&](int ia, int ja, int ib, int jb, Point3 outward) {
        addFacing(out, bottom(ia, ja), bottom(ib, jb), top(ib, jb), outward);
        addFacing(out, bottom(ia, ja), top(ib, jb), top(ia, ja), outward);
    };
    std::vector<Point3> feet;  // round the bottom
    for (int i = i0; i < i1; ++i) {
        wall(i, j0, i + 1, j0, {0, 1, 0});
        feet.push_back(bottom(i, j0));
    }
    for (int j = j0; j < j1; ++j) {
        wall(i1, j, i1, j + 1, {1, 0, 0});
        feet.push_back(bottom(i1, j));
    }
    for (int i = i1; i > i0; --i) {
        wall(i, j1, i - 1, j1, {0, -1, 0});
        feet.push_back(bottom(i, j1));
    }
    for (int j = j1; j > j0; --j) {
        wall(i0, j, i0, j - 1, {-1, 0, 0});
        feet.push_back(bottom(i0, j));
    }
    const Point3 middle{(across(i0) + across(i1)) / 2 * cell.x,
                        (kCells - (across(j0) + across(j1)) / 2) * cell.y, 0};
    for (std::size_t k = 0; k < feet.size(); ++k) {
        addFacing(out, middle, feet[k], feet[(k + 1) % feet.size()], {0, 0, -1});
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
