// The geological map against the textbook cases it is taught with, each cell's unit computed
// again here from the geometry of the case alone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "geomap/ContactDepth.h"
#include "geomap/MapCells.h"
#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "geomap/MapLines.h"
#include "geomap/StructureContours.h"
#include "sheet/ElevationGrid.h"

namespace {

using Ground = sheet::ElevationGrid;

constexpr double kCell = 50;
const double kDegree = std::numbers::pi / 180;

std::unique_ptr<Ground> groundOf(const std::function<int(int, int)>& height) {
    auto ground = std::make_unique<Ground>();
    for (int column = 1; column <= 200; ++column) {
        for (int row = 1; row <= 200; ++row) {
            ground->set(column, row, static_cast<std::int16_t>(height(column, row)));
        }
    }
    return ground;
}

// The window's square 50 m cells: cell (c, r) stands 50c m east and 50r m south of the corner,
// a map pixel p at 25p m.
const geomap::MapFrame kSquareCells{geology::GridFrame::squareCells(kCell), std::nullopt,
                                    std::nullopt, true};

geomap::GeologicalMap laid(const std::string& json, const Ground& ground) {
    return geomap::layMap(geomap::parseMapText(json, "map.json"), ground, kSquareCells, "map.json");
}

// Every cell's unit against the one the case's own geometry gives.
void expectUnits(const geomap::GeologicalMap& map, const Ground& ground,
                 const std::function<std::size_t(double east, double north, double up)>& expected) {
    const geomap::MapCells cells(map, ground, kSquareCells.grid);
    int wrong = 0;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            const std::size_t want = expected(kCell * column, -kCell * row, ground.at(column, row));
            if (cells.unitOf(column, row) != want && ++wrong <= 5) {
                ADD_FAILURE() << "cell " << column << "," << row << ": unit "
                              << cells.unitOf(column, row).value_or(99) << ", wanted " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

std::vector<geo::SheetPoint> pointsOf(const std::vector<geomap::MapLine>& lines,
                                      std::size_t index) {
    std::vector<geo::SheetPoint> points;
    for (const geomap::MapLine& line : lines) {
        if (line.index == index) {
            for (const geo::Polyline& polyline : line.lines) {
                points.insert(points.end(), polyline.begin(), polyline.end());
            }
        }
    }
    return points;
}

TEST(GeoMapTextbook, BedsCrossingAValleyMakeAVeeThatPointsTheWayTheyDip) {
    // A valley along column 100 whose floor falls a metre a cell to the south, its sides
    // rising 10 m a cell; two contacts 40 m apart across the beds, dipping 10 degrees
    // downstream or upstream, steeper than the floor either way.
    const auto valley = groundOf([](int c, int r) { return 600 - r + 10 * std::abs(c - 100); });
    for (const char* dip : {"10S", "10N"}) {
        SCOPED_TRACE(dip);
        const geomap::GeologicalMap map =
            laid(std::string(R"({"sheet": "s.mem", "units": [{"name": "Upper"}, {"name": "Middle"},
                 {"name": "Lower"}], "contacts": [{"base_of": "Middle", "at": [200, 200, 450],
                 "strike": "EW", "dip": ")") +
                     dip + R"(", "beds": [40]}]})",
                 *valley);
        const double towardsSouth = dip[2] == 'S' ? 1 : -1;
        expectUnits(map, *valley, [&](double, double north, double up) {
            const double middle = 450 - towardsSouth * std::tan(10 * kDegree) * (-5000 - north);
            const double upper = middle + 40 / std::cos(10 * kDegree);
            return up >= upper ? 0 : up >= middle ? 1 : 2;
        });
        // The rule of Vs: where the contact crosses the valley its outcrop points downstream
        // for beds dipping downstream, upstream for beds dipping upstream, its tip on the floor.
        const geomap::MapCells cells(map, *valley, kSquareCells.grid);
        const std::vector<geo::SheetPoint> base = pointsOf(geomap::contactLines(map, cells), 1);
        ASSERT_FALSE(base.empty());
        const geo::SheetPoint tip = *std::max_element(
            base.begin(), base.end(), [&](const geo::SheetPoint& a, const geo::SheetPoint& b) {
                return towardsSouth * a.y < towardsSouth * b.y;
            });
        EXPECT_NEAR(tip.x, 99.5, 1) << "the V's tip lies on the valley's floor";
        EXPECT_NEAR(tip.y, towardsSouth > 0 ? 93.1 : 104.6, 1);
    }
}

TEST(GeoMapTextbook, ANormalFaultOffsetsAnOutcropOnLevelGroundByThrowOverTanDip) {
    // Beds striking north dip 20 degrees east under level ground; a fault striking east dips
    // 60 degrees north, its northern block thrown down 100 m.
    const auto level = groundOf([](int, int) { return 500; });
    const geomap::GeologicalMap map = laid(R"({"sheet": "s.mem",
        "units": [{"name": "Upper"}, {"name": "Lower"}],
        "contacts": [{"base_of": "Upper", "at": [201, 200, 500], "strike": "NS", "dip": "20E"}],
        "faults": [{"name": "F", "at": [200, 200, 500], "strike": "EW", "dip": "60N",
                    "throw": 100, "down": "N"}]})",
                                           *level);
    expectUnits(map, *level, [](double east, double north, double up) {
        const bool hangingWall = up >= 500 - std::tan(60 * kDegree) * (-5000 - north) * -1;
        const double then = hangingWall ? up + 100 : up;
        return then >= 500 - std::tan(20 * kDegree) * (east - 5025) ? 0 : 1;
    });
    const geomap::MapCells cells(map, *level, kSquareCells.grid);
    std::vector<double> north, south;
    for (const geo::SheetPoint& p : pointsOf(geomap::contactLines(map, cells), 0)) {
        (p.y < 100 ? north : south).push_back(p.x);
    }
    ASSERT_FALSE(north.empty());
    ASSERT_FALSE(south.empty());
    const double offset = 100 / std::tan(20 * kDegree) / kCell;
    for (double x : north) {
        EXPECT_NEAR(south.front() - x, offset, 1e-9);
    }
    for (double x : south) {
        EXPECT_NEAR(x, 100, 1e-9);
    }
    for (const geo::SheetPoint& p : pointsOf(geomap::faultLines(map, cells), 0)) {
        EXPECT_NEAR(p.y, 99.5, 1e-9) << "the fault's trace on level ground through its point";
    }
}

TEST(GeoMapTextbook, AnUnconformityTruncatesTheTiltedBedsBelowIt) {
    // A cone; beds dipping 40 degrees west, worn level at 600 m and covered by two level units.
    const auto cone = groundOf([](int c, int r) {
        return std::max(200, static_cast<int>(900 - 5 * std::hypot(c - 100, r - 100)));
    });
    const geomap::GeologicalMap map = laid(R"({"sheet": "s.mem",
        "units": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}],
        "contacts": [{"base_of": "A", "at": [200, 200, 700], "strike": "EW", "dip": "0"},
                     {"base_of": "B", "at": [200, 200, 600], "strike": "EW", "dip": "0",
                      "unconformity": true},
                     {"base_of": "C", "at": [201, 200, 450], "strike": "NS", "dip": "40W"}]})",
                                           *cone);
    expectUnits(map, *cone, [](double east, double, double up) -> std::size_t {
        if (up >= 700) {
            return 0;
        }
        if (up >= 600) {
            return 1;
        }
        return up >= 450 - std::tan(40 * kDegree) * (5025 - east) ? 2 : 3;
    });
    // The tilted contact shows only below the unconformity: each point of its line lies between
    // two cells whose ground is below 600 m. Without the unconformity it would climb the cone
    // above it.
    const geomap::MapCells cells(map, *cone, kSquareCells.grid);
    const std::vector<geomap::MapLine> lines = geomap::contactLines(map, cells);
    const std::vector<geo::SheetPoint> tilted = pointsOf(lines, 2);
    ASSERT_FALSE(tilted.empty());
    for (const geo::SheetPoint& p : tilted) {
        const bool across = std::abs(p.y - std::floor(p.y) - 0.5) < 1e-9;
        const int c = static_cast<int>(std::floor(p.x + 0.5)),
                  r = static_cast<int>(std::floor(p.y + 0.5));
        const int c0 = across ? c : static_cast<int>(std::floor(p.x)) + 1,
                  r0 = across ? static_cast<int>(std::floor(p.y)) + 1 : r;
        EXPECT_LT(cone->at(c0, r0), 600) << p.x << "," << p.y;
        EXPECT_LT(cone->at(across ? c0 + 1 : c0, across ? r0 : r0 + 1), 600) << p.x << "," << p.y;
    }
    EXPECT_EQ(lines[1].kind, geomap::LineKind::unconformity);
    EXPECT_FALSE(pointsOf(lines, 1).empty());
    // Above 600 m the tilted plane would have cut the cone as well.
    bool wouldShowAbove = false;
    for (int c = 1; c <= 200; ++c) {
        wouldShowAbove =
            wouldShowAbove ||
            (cone->at(c, 100) >= 600 &&
             std::abs(cone->at(c, 100) - (450 - std::tan(40 * kDegree) * (5025 - kCell * c))) < 30);
    }
    EXPECT_TRUE(wouldShowAbove);
}

TEST(GeoMapTextbook, AYoungerFaultOffsetsAnOlderOneWhereTheyCross) {
    // Beds striking north dip 30 degrees east under level ground. The older fault strikes north
    // and dips 60 degrees east, its hanging wall thrown down 80 m; the younger, vertical, strikes
    // east, its northern block thrown down 100 m.
    const auto level = groundOf([](int, int) { return 500; });
    const geomap::GeologicalMap map = laid(R"({"sheet": "s.mem",
        "units": [{"name": "Upper"}, {"name": "Lower"}],
        "contacts": [{"base_of": "Upper", "at": [201, 200, 500], "strike": "NS", "dip": "30E"}],
        "faults": [{"name": "F2", "at": [200, 200, 500], "strike": "EW", "dip": "90N",
                    "throw": 100, "down": "N"},
                   {"name": "F1", "at": [301, 200, 500], "strike": "NS", "dip": "60E",
                    "throw": 80, "down": "E"}]})",
                                           *level);
    expectUnits(map, *level, [](double east, double north, double up) {
        if (north >= -5000) {
            up += 100;
        }
        if (up >= 500 - std::tan(60 * kDegree) * (east - 7525)) {
            up += 80;
            east -= 80 / std::tan(60 * kDegree);
        }
        return up >= 500 - std::tan(30 * kDegree) * (east - 5025) ? 0 : 1;
    });
    // The older fault's trace steps west where the younger one threw its block down: the ground
    // there stood 100 m higher against it.
    const geomap::MapCells cells(map, *level, kSquareCells.grid);
    const std::vector<geomap::MapLine> faults = geomap::faultLines(map, cells);
    for (const geo::SheetPoint& p : pointsOf(faults, 1)) {
        const double east = p.y < 100 ? 7525 - 100 / std::tan(60 * kDegree) : 7525;
        EXPECT_NEAR(p.x, east / kCell - 0.5, 1e-9) << p.y;
    }
    for (const geo::SheetPoint& p : pointsOf(faults, 0)) {
        EXPECT_NEAR(p.y, 99.5, 1e-9);
    }
}

TEST(GeoMapTextbook, StructureContoursAreIntervalOverTanDipApartAndMoveWithTheirBlock) {
    const auto level = groundOf([](int, int) { return 500; });
    const geomap::GeologicalMap map = laid(R"({"sheet": "s.mem",
        "units": [{"name": "Upper"}, {"name": "Lower"}],
        "contacts": [{"base_of": "Upper", "at": [201, 200, 500], "strike": "NS", "dip": "20E"}],
        "faults": [{"name": "F", "at": [200, 201, 500], "strike": "EW", "dip": "90N",
                    "throw": 100, "down": "N"}]})",
                                           *level);
    const std::vector<geomap::StructureContour> contours =
        geomap::structureContours(map, 0, 50, kSquareCells.grid);
    ASSERT_GT(contours.size(), 10u);
    for (const geomap::StructureContour& contour : contours) {
        EXPECT_EQ(std::fmod(contour.height, 50), 0);
        for (const geo::Polyline& line : contour.lines) {
            for (const geo::SheetPoint& p : line) {
                // Straight, along the strike; in the thrown block 100 m lower, so each height
                // stands 100 / tan dip further up the dip's way.
                const double fall = contour.height - (p.y < 100 ? -100 : 0);
                const double east = 5025 + (500 - fall) / std::tan(20 * kDegree);
                EXPECT_NEAR(p.x, east / kCell - 0.5, 1e-9) << contour.height << " at " << p.y;
            }
        }
    }
}

TEST(GeoMapTextbook, ABoreholeMeetsTheContactAtItsDepthAndNotInTheGapOfANormalFault) {
    // A level contact at 300 m under level ground at 500 m, cut by a fault striking east that
    // dips 60 degrees north, its hanging wall thrown down 100 m: there the contact lies at 200 m.
    // A borehole between where the fault reaches 300 m and where it reaches 200 m goes from the
    // hanging wall above the contact into the footwall below it, and meets it nowhere.
    const auto level = groundOf([](int, int) { return 500; });
    const geomap::GeologicalMap map = laid(R"({"sheet": "s.mem",
        "units": [{"name": "Upper"}, {"name": "Lower"}],
        "contacts": [{"base_of": "Upper", "at": [200, 200, 300], "strike": "EW", "dip": "0"}],
        "faults": [{"name": "F", "at": [200, 200, 500], "strike": "EW", "dip": "60N",
                    "throw": 100, "down": "N"}]})",
                                           *level);
    const std::vector<double> depths = geomap::contactDepths(map, 0, *level, kSquareCells.grid);
    int gap = 0;
    for (int row = 1; row <= 200; ++row) {
        const double fault = 500 - std::tan(60 * kDegree) * (kCell * (100 - row));
        const double depth = depths[geomap::MapCells::index(37, row)];
        if (300 < fault) {
            EXPECT_NEAR(depth, 200, 1e-9) << row;
        } else if (200 >= fault) {
            EXPECT_NEAR(depth, 300, 1e-9) << row;
        } else {
            EXPECT_TRUE(std::isnan(depth)) << row;
            ++gap;
        }
    }
    EXPECT_EQ(gap, 1);
}

}  // namespace
