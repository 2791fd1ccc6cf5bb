/*
 * Draws the sheet's ground as a solid block seen at an angle, in three passes over per-pixel
 * buffers. The projection is fitted to the picture first; then the top and the walls facing the
 * viewer are filled as triangles, each pixel keeping the face, position and light of the nearest
 * one. The second pass colours each covered pixel from its stored position and gives it a key for
 * its unit or contour band. The third compares neighbouring pixels and draws a line where face or
 * key changes, so it can run only when all keys are set. The north arrow goes on last, over
 * everything.
 */
#include "handouts/BlockDiagram.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "handouts/LevelLines.h"

namespace handouts {

namespace {

constexpr double kRadian = std::numbers::pi / 180;
constexpr int kCells = 200;
// The block's top runs through the cells' centres; its walls stand on the outermost centres.
constexpr double kNear = 0.5, kFar = kCells - 0.5;

// Zero is the empty picture, which is what a pixel holds until a triangle covers it.
enum Face : std::uint8_t { none = 0, top = 1, south = 2, north = 3, west = 4, east = 5 };

// The result must not be written over a or b, since the later components still read them.
void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

double dot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The ground of a cell as the block stands it: a cell without data at the sheet's lowest ground.
double groundOf(const BlockScene& scene, int column, int row, double lowest) {
    // Negative ground means no data; such a cell is stood at the lowest ground so that the top has
    // no hole.
    const std::int16_t g = scene.ground.at(column, row);
    return g < 0 ? lowest : g;
}

struct Extremes {
    double lowest, highest;
};

Extremes extremesOf(const BlockScene& scene) {
    const CellField field = CellField::ofGround(scene.ground);
    // Written as a negation so that a field without ordered extremes, NaN included, gives a flat 0
    // to 0.
    if (!(field.highest() >= field.lowest())) {
        return {0, 0};
    }
    return {field.lowest(), field.highest()};
}

// A point of the block with what the picture needs of it.
struct Vertex {
    double x, y, height;  // cells, cells, metres
    BlockProjection::ScreenPoint screen;
};

// One entry a pixel, row by row, at index y * width + x. The depth starts at minus infinity so
// that the first triangle to reach a pixel is taken, and larger depths are nearer. The depth has
// to stay declared before the attribute arrays, because they are sized from it and members are
// initialised in the order of declaration.
struct Buffers {
    int width, height;
    std::vector<float> depth;
    std::vector<std::uint8_t> face;
    std::vector<float> gx, gy, gh, shade;

    Buffers(int w, int h)
        : width(w),
          height(h),
          depth(static_cast<std::size_t>(w) * h, -std::numeric_limits<float>::infinity()),
          face(static_cast<std::size_t>(w) * h, none),
          gx(depth.size()),
          gy(depth.size()),
          gh(depth.size()),
          shade(depth.size()) {}

    // Fills the triangle where it is nearer than what is there, with its attributes
    // interpolated: in a parallel projection they are linear on the screen.
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c, Face kind, float light) {
        // Twice the signed area. The weights below are divided by it, so its sign cancels and
        // triangles of either winding are filled.
        const double area = (b.screen.x - a.screen.x) * (c.screen.y - a.screen.y) -
                            (b.screen.y - a.screen.y) * (c.screen.x - a.screen.x);
        // A triangle seen edge-on covers no pixel, and its weights would divide by zero.
        if (area == 0) {
            return;
        }
        // The box around the triangle is cut to the picture; one wholly outside leaves an empty
        // range.
        const int left = std::max(
            0, static_cast<int>(std::floor(std::min({a.screen.x, b.screen.x, c.screen.x}))));
        const int right = std::min(
            width - 1, static_cast<int>(std::ceil(std::max({a.screen.x, b.screen.x, c.screen.x}))));
        const int upper = std::max(
            0, static_cast<int>(std::floor(std::min({a.screen.y, b.screen.y, c.screen.y}))));
        const int lower =
            std::min(height - 1,
                     static_cast<int>(std::ceil(std::max({a.screen.y, b.screen.y, c.screen.y}))));
        for (int py = upper; py <= lower; ++py) {
            const double y = py + 0.5;
            for (int px = left; px <= right; ++px) {
                const double x = px + 0.5;
                // The weights are the shares of the three corners at the pixel's centre. For
                // corners (0,0), (4,0), (0,4) the area is 16, and pixel (0,0), with its centre at
                // (0.5,0.5), gets 12/16 = 0.75, 0.125 and 0.125. A centre outside the triangle has
                // a negative weight.
                const double wa =
                    ((b.screen.x - x) * (c.screen.y - y) - (b.screen.y - y) * (c.screen.x - x)) /
                    area;
                const double wb =
                    ((c.screen.x - x) * (a.screen.y - y) - (c.screen.y - y) * (a.screen.x - x)) /
                    area;
                const double wc = 1 - wa - wb;
                // A little slack, so that rounding does not leave a centre on a shared edge out of
                // both triangles.
                constexpr double kEdge = -1e-9;
                if (wa < kEdge || wb < kEdge || wc < kEdge) {
                    continue;
                }
                const double d = wa * a.screen.depth + wb * b.screen.depth + wc * c.screen.depth;
                const std::size_t k = static_cast<std::size_t>(py) * width + px;
                // On equal depth the triangle drawn earlier stays.
                if (d <= depth[k]) {
                    continue;
                }
                depth[k] = static_cast<float>(d);
                face[k] = kind;
                gx[k] = static_cast<float>(wa * a.x + wb * b.x + wc * c.x);
                gy[k] = static_cast<float>(wa * a.y + wb * b.y + wc * c.y);
                gh[k] = static_cast<float>(wa * a.height + wb * b.height + wc * c.height);
                shade[k] = light;
            }
        }
    }
};

// The cell a position lies in, counted from 1: 0.5, the centre of the first cell, gives 1, and
// 199.5 gives 200. The clamp keeps a position that rounding pushed past the edge on the sheet.
int cellOf(double position) {
    return std::clamp(static_cast<int>(std::floor(position)) + 1, 1, kCells);
}

// Adding 0.5 before the cut to int rounds to the nearest value. The light is expected from 0 to 1,
// which keeps the components within 0 to 255.
ui::Rgb shaded(ui::Rgb colour, float light) {
    return ui::rgb(static_cast<int>(ui::redOf(colour) * light + 0.5),
                   static_cast<int>(ui::greenOf(colour) * light + 0.5),
                   static_cast<int>(ui::blueOf(colour) * light + 0.5));
}

// A thick line of the arrow: three one-pixel lines side by side.
void thickLine(ui::Canvas& picture, double x1, double y1, double x2, double y2) {
    // Shifting across thickens steep lines and shifting down thickens flat ones, so both are done
    // for a line at any angle.
    for (double o : {-1.0, 0.0, 1.0}) {
        picture.drawLine(x1 + o, y1, x2 + o, y2);
        picture.drawLine(x1, y1 + o, x2, y2 + o);
    }
}

// Expects a unit vector with y down, as BlockProjection::north gives it; the arrow then has the
// same length, 64 pixels, in every view.
void northArrow(ui::Canvas& picture, std::pair<double, double> north) {
    const double cx = picture.width() - 60, cy = 70, half = 32;
    const double nx = north.first, ny = north.second;
    const double tipX = cx + nx * half, tipY = cy + ny * half;
    thickLine(picture, cx - nx * half, cy - ny * half, tipX, tipY);
    // The head, and an N beyond the tip, upright.
    const double sx = -ny, sy = nx;
    thickLine(picture, tipX, tipY, tipX - nx * 12 + sx * 7, tipY - ny * 12 + sy * 7);
    thickLine(picture, tipX, tipY, tipX - nx * 12 - sx * 7, tipY - ny * 12 - sy * 7);
    const double lx = cx + nx * (half + 18), ly = cy + ny * (half + 18);
    thickLine(picture, lx - 6, ly + 8, lx - 6, ly - 8);
    thickLine(picture, lx - 6, ly - 8, lx + 6, ly + 8);
    thickLine(picture, lx + 6, ly + 8, lx + 6, ly - 8);
}

}  // namespace

BlockProjection::BlockProjection(const BlockScene& scene, const BlockView& view)
    : cellEastWest_(scene.cellEastWest),
      cellNorthSouth_(scene.cellNorthSouth),
      exaggeration_(view.exaggeration) {
    // The comparisons are negated so that a NaN altitude or exaggeration is refused too.
    if (!(view.altitude > 0 && view.altitude <= 90) || !(view.exaggeration > 0) ||
        view.width < 16 || view.height < 16) {
        throw std::invalid_argument("the block is seen from above the horizon, 0 to 90 degrees up");
    }
    const double a = view.azimuth * kRadian, h = view.altitude * kRadian;
    // Seen from straight above, the top of the picture is north.
    const double ra = view.altitude == 90 ? 0 : a;
    // The axes are x east, y north, z up. From azimuth 225 and altitude 30 the viewer lies towards
    // (-0.61, -0.61, 0.5), and the right of the picture is (0.71, -0.71, 0), the south-east.
    toViewer_[0] = std::sin(a) * std::cos(h);
    toViewer_[1] = std::cos(a) * std::cos(h);
    toViewer_[2] = std::sin(h);
    right_[0] = -std::cos(ra);
    right_[1] = std::sin(ra);
    right_[2] = 0;
    if (view.altitude == 90) {
        right_[0] = 1;
        right_[1] = 0;
    }
    // The viewer's direction crossed with right gives up in this order; swapped, the picture would
    // stand on its head. From straight above, (0,0,1) and (1,0,0) give (0,1,0), north.
    cross(toViewer_, right_, up_);
    const Extremes e = extremesOf(scene);
    // The base lies 35 percent of the relief below the lowest ground, and at least 100 m: ground
    // from 200 to 1200 m gives 200 - 350 = -150, while a flat sheet still has walls.
    base_ = e.lowest - std::max(0.35 * (e.highest - e.lowest), 100.0);
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (double x : {kNear, kFar}) {
        for (double y : {kNear, kFar}) {
            for (double z : {base_, e.highest}) {
                // The corners are projected while the scale is still 1 and the offsets 0, so the
                // box comes out in unscaled units. The axes and the base must be set before this,
                // the scale and offsets after it.
                const ScreenPoint p = project(x, y, z);
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
    }
    const double margin = 0.06 * std::min(view.width, view.height);
    // The smaller ratio fits the box both ways. A picture of 1000 by 800 has margins of 48 pixels,
    // which leaves 904 by 704.
    scale_ = std::min((view.width - 2 * margin) / (maxX - minX),
                      (view.height - 2 * margin) / (maxY - minY));
    // Puts the middle of the box at the middle of the picture.
    offsetX_ = view.width / 2.0 - scale_ * (minX + maxX) / 2;
    offsetY_ = view.height / 2.0 - scale_ * (minY + maxY) / 2;
}

// Positions are taken from the middle of the sheet, and y is turned from south to north to match
// the axes. The depth stays unscaled, as it only serves to compare points.
BlockProjection::ScreenPoint BlockProjection::project(double x, double y, double height) const {
    const double p[3] = {(x - kCells / 2.0) * cellEastWest_, (kCells / 2.0 - y) * cellNorthSouth_,
                         height * exaggeration_};
    return {offsetX_ + scale_ * dot(p, right_), offsetY_ - scale_ * dot(p, up_), dot(p, toViewer_)};
}

std::pair<double, double> BlockProjection::north() const {
    const double n[3] = {0, 1, 0};
    // A direction needs no offset or scale; dividing by the length takes out the foreshortening.
    const double x = dot(n, right_), y = -dot(n, up_);
    const double length = std::hypot(x, y);
    return length > 0 ? std::pair{x / length, y / length} : std::pair{0.0, -1.0};
}

BlockPicture drawBlock(const BlockScene& scene, const BlockView& view) {
    BlockProjection projection(scene, view);
    Buffers buffers(view.width, view.height);
    const Extremes e = extremesOf(scene);
    // A unit vector towards the north-west, 45 degrees up: 0.25 + 0.25 + 0.5 = 1.
    const double light[3] = {-0.5, 0.5, std::sqrt(0.5)};
    auto vertex = [&](double x, double y, double h) {
        return Vertex{x, y, h, projection.project(x, y, h)};
    };
    // Light of a triangle from its normal, with heights exaggerated as they are drawn. Level
    // ground gets 0.6 + 0.4 * 0.71 = 0.88.
    auto lightOf = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        if (!view.shading) {
            return 1.0f;
        }
        const double u[3] = {(b.x - a.x) * scene.cellEastWest, (a.y - b.y) * scene.cellNorthSouth,
                             (b.height - a.height) * view.exaggeration};
        const double v[3] = {(c.x - a.x) * scene.cellEastWest, (a.y - c.y) * scene.cellNorthSouth,
                             (c.height - a.height) * view.exaggeration};
        double n[3];
        cross(u, v, n);
        const double length = std::sqrt(dot(n, n));
        // The corners of the top are given in an order that makes the normal point down, so the
        // sign is dropped.
        const double lit = length > 0 ? std::abs(dot(n, light)) / length : 0;
        return static_cast<float>(0.6 + 0.4 * lit);
    };
    // The top: two triangles between each four neighbouring centres.
    for (int r = 1; r < kCells; ++r) {
        for (int c = 1; c < kCells; ++c) {
            // A cell's centre lies at its number less 0.5, so the corners are four neighbouring
            // centres and the loops stop one short of the last cell. Both triangles share the edge
            // from nw to se.
            const Vertex nw = vertex(c - 0.5, r - 0.5, groundOf(scene, c, r, e.lowest));
            const Vertex ne = vertex(c + 0.5, r - 0.5, groundOf(scene, c + 1, r, e.lowest));
            const Vertex sw = vertex(c - 0.5, r + 0.5, groundOf(scene, c, r + 1, e.lowest));
            const Vertex se = vertex(c + 0.5, r + 0.5, groundOf(scene, c + 1, r + 1, e.lowest));
            buffers.triangle(nw, ne, se, top, lightOf(nw, ne, se));
            buffers.triangle(nw, se, sw, top, lightOf(nw, se, sw));
        }
    }
    // The walls that face the viewer, from the base up to the ground along the edge.
    const double toViewer[3] = {std::sin(view.azimuth * kRadian), std::cos(view.azimuth * kRadian),
                                0};
    // A side of the block: its outward normal, the coordinate that stays fixed along it, and the
    // row or column of cells whose ground is its upper edge.
    struct Wall {
        Face face;
        double normal[3];
        bool alongRow;  // runs along a row (west to east) rather than a column
        double fixed;
        int cell;
    };
    const Wall walls[] = {{south, {0, -1, 0}, true, kFar, kCells},
                          {north, {0, 1, 0}, true, kNear, 1},
                          {west, {-1, 0, 0}, false, kNear, 1},
                          {east, {1, 0, 0}, false, kFar, kCells}};
    for (const Wall& wall : walls) {
        // From azimuth 225 the south and west walls pass. The small limit is for views along an
        // axis: the computed sine of 180 degrees is about 1e-16 rather than 0, and would let in a
        // wall seen edge-on.
        if (dot(wall.normal, toViewer) <= 1e-12) {
            continue;
        }
        // North and west walls get 0.6 + 0.4 * 0.5 = 0.8, south and east walls 0.6.
        const float lit =
            view.shading ? static_cast<float>(0.6 + 0.4 * std::max(0.0, dot(wall.normal, light)))
                         : 1.0f;
        for (int k = 1; k < kCells; ++k) {
            auto at = [&](int along, double h) {
                return wall.alongRow ? vertex(along - 0.5, wall.fixed, h)
                                     : vertex(wall.fixed, along - 0.5, h);
            };
            // The same ground at the same centres as the edge of the top, so wall and top meet
            // without a gap.
            const double g0 = wall.alongRow ? groundOf(scene, k, wall.cell, e.lowest)
                                            : groundOf(scene, wall.cell, k, e.lowest);
            const double g1 = wall.alongRow ? groundOf(scene, k + 1, wall.cell, e.lowest)
                                            : groundOf(scene, wall.cell, k + 1, e.lowest);
            const Vertex b0 = at(k, projection.base()), b1 = at(k + 1, projection.base());
            const Vertex t0 = at(k, g0), t1 = at(k + 1, g1);
            buffers.triangle(b0, b1, t1, wall.face, lit);
            buffers.triangle(b0, t1, t0, wall.face, lit);
        }
    }

    // Colours, then the lines where units, blocks or contour bands change.
    ui::Canvas picture(view.width, view.height, ui::kWhite);
    // Asked once a cell here, as many pixels may fall on the same cell.
    std::vector<ui::Rgb> topColours(static_cast<std::size_t>(kCells) * kCells);
    for (int r = 1; r <= kCells; ++r) {
        for (int c = 1; c <= kCells; ++c) {
            topColours[static_cast<std::size_t>(r - 1) * kCells + (c - 1)] = scene.topColour(c, r);
        }
    }
    const bool lined = scene.geology || scene.contourInterval;
    // Keys start at 0, and wall pixels keep that in a contour drawing, so no contour appears on
    // the walls.
    std::vector<int> keys(lined ? buffers.depth.size() : 0, 0);
    std::vector<ui::Rgb> row(static_cast<std::size_t>(view.width));
    for (int py = 0; py < view.height; ++py) {
        for (int px = 0; px < view.width; ++px) {
            const std::size_t k = static_cast<std::size_t>(py) * view.width + px;
            row[static_cast<std::size_t>(px)] = ui::kWhite;
            if (buffers.face[k] == none) {
                continue;
            }
            const int c = cellOf(buffers.gx[k]), r = cellOf(buffers.gy[k]);
            const bool onTop = buffers.face[k] == top;
            const ui::Rgb colour =
                onTop ? topColours[static_cast<std::size_t>(r - 1) * kCells + (c - 1)]
                      : scene.wallColour(buffers.gx[k], buffers.gy[k], buffers.gh[k]);
            row[static_cast<std::size_t>(px)] = shaded(colour, buffers.shade[k]);
            if (scene.geology) {
                const PointUnit unit =
                    onTop ? scene.geology->cellUnit(c, r)
                          : scene.geology->unitAt(buffers.gx[k], buffers.gy[k], buffers.gh[k]);
                // Unit and block packed into one number: unit 2 in block 3 gives 4 * 4096 + 3 =
                // 16387, and the remainder by 4096 gives the block back. This holds for blocks
                // from 0 to 4095; the 2 added keeps the key positive for a unit of -1.
                keys[k] = (unit.unit + 2) * 4096 + unit.block;
            } else if (scene.contourInterval && onTop) {
                // The number of the contour band: at an interval of 50, a height of 149 is in band
                // 2 and 150 in band 3, so the line falls at 150.
                keys[k] = static_cast<int>(std::floor(buffers.gh[k] / *scene.contourInterval));
            }
        }
        picture.setPixelRows(0, py, 1, row);
    }
    // Each pixel is compared with the one to its right and the one below, so the loops stop one
    // short of the last row and column to keep both inside the buffers.
    for (int py = 0; py + 1 < view.height; ++py) {
        for (int px = 0; px + 1 < view.width; ++px) {
            const std::size_t k = static_cast<std::size_t>(py) * view.width + px;
            if (buffers.face[k] == none) {
                continue;
            }
            for (const std::size_t n : {k + 1, k + static_cast<std::size_t>(view.width)}) {
                // Faces are compared first, since keys of different faces need not differ at an
                // edge of the block. The empty picture counts as a face here.
                if (buffers.face[n] != buffers.face[k]) {
                    picture.setPixel(px, py, ui::rgb(70, 70, 70));
                } else if (lined && keys[n] != keys[k]) {
                    const bool contour = !scene.geology;
                    picture.setPixel(px, py, contour ? ui::rgb(150, 85, 30) : ui::kBlack);
                    // A fault, where the block changes, two pixels wide.
                    if (!contour && keys[n] % 4096 != keys[k] % 4096) {
                        // Turns the neighbour's index back into its column and row.
                        picture.setPixel(static_cast<int>(n % view.width),
                                         static_cast<int>(n / view.width), ui::kBlack);
                    }
                }
            }
        }
    }
    northArrow(picture, projection.north());
    return {std::move(picture), projection};
}

}  // namespace handouts
