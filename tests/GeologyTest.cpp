/*
 * Checks the geology helpers against tables of inputs with results worked out by hand. The tests
 * follow the path of an observation: distances are sorted into beds, typed thicknesses and
 * attitudes are read or refused, three points give a plane, and a dip is turned into the one seen
 * in a section. Each test builds its own data and shares no state, so they can run in any order.
 * Exact comparison is used where the expected value is a whole number or a text, and a tolerance
 * where trigonometry rounds it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <tuple>

#include "geology/ApparentDip.h"
#include "geology/AttitudeNotation.h"
#include "geology/BedSequence.h"
#include "geology/ThreePointPlane.h"

namespace {

using geology::BedSequence;

// Beds are numbered from 1 outward from the zero face, and a distance outside the sequence gives
// no bed. Upward, bed 1 is 0 up to but not including 20; downward, it is -20 up to but not
// including 0. Distance 0 therefore belongs to the upward sequence alone.
TEST(BedSequence, BedsHoldTheirLowerFaceUpwardAndDownward) {
    const BedSequence up{{20, 35, 50}, BedSequence::Way::upward};
    const BedSequence down{{20, 35, 50}, BedSequence::Way::downward};
    struct Case {
        double distance;
        std::optional<int> up, down;
    };
    // The faces are running sums: 20, 20 + 35 = 55 and 55 + 50 = 105. So 54.9 is still in bed 2
    // and 55 starts bed 3, while downward -20 is in bed 1 and -20.001 in bed 2.
    const Case cases[] = {
        {-0.001, std::nullopt, 1}, {0, 1, std::nullopt},
        {19.999, 1, std::nullopt}, {20, 2, std::nullopt},
        {54.9, 2, std::nullopt},   {55, 3, std::nullopt},
        {104.9, 3, std::nullopt},  {105, std::nullopt, std::nullopt},
        {-20, std::nullopt, 1},    {-20.001, std::nullopt, 2},
        {-105, std::nullopt, 3},   {-105.001, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geology::bedAt(c.distance, up), c.up) << c.distance;
        EXPECT_EQ(geology::bedAt(c.distance, down), c.down) << c.distance;
    }
    EXPECT_EQ(geology::faceDistances(down), (std::vector<double>{-20, -55, -105}));
}

TEST(BedSequence, NormalDistanceIsVerticalDistanceTimesCosineOfDip) {
    // 100 m above a plane dipping 60 degrees is 50 m from it across the beds.
    EXPECT_NEAR(geology::normalDistance(100, std::cos(60 * M_PI / 180)), 50, 1e-9);
    // The second argument is the cosine, not the angle. The sign survives, so a point below the
    // plane keeps a negative distance.
    EXPECT_EQ(geology::normalDistance(-30, 1), -30);  // a level plane: plain height
}

TEST(BedSequence, ThicknessesAreReadFromTheDialogsText) {
    EXPECT_EQ(geology::parseThicknesses("20, 35, 50"), (std::vector<double>{20, 35, 50}));
    EXPECT_EQ(geology::parseThicknesses(" 12.5 7 "), (std::vector<double>{12.5, 7}));
    // Full-width and ideographic commas and the ideographic space separate as their ASCII forms
    // do.
    EXPECT_EQ(geology::parseThicknesses("20，35、50　5"), (std::vector<double>{20, 35, 50, 5}));
    // Blanks around a comma belong to that one separator and do not make an empty field.
    EXPECT_EQ(geology::parseThicknesses("20 , 35\t, 0.5"), (std::vector<double>{20, 35, 0.5}));
    // A total of 20000 is accepted, while the list below refuses half a metre more.
    EXPECT_EQ(geology::parseThicknesses("10000,10000"), (std::vector<double>{10000, 10000}));
    // Decimal numbers only, no field left empty, and a sequence of finite thickness.
    for (const char* wrong :
         {"", " , ", "20,-5", "20,0", "20m", "abc", "1e999", "nan", "inf", "0x14", "20,,30", "20,",
          ",20", "20，、30", "1e308,1e308", "10000,10000.5", "1,2,3,4,5,6,7,8,9"}) {
        // 1e308 is finite by itself, but two of them add up to infinity, so checking each field
        // alone would let that text through. The last text is refused with nine thicknesses,
        // though each is a plain positive number.
        EXPECT_THROW(geology::parseThicknesses(wrong), std::invalid_argument) << wrong;
    }
}

namespace {

// A point in metres east and north, and its elevation.
struct MetresPoint {
    double east, north, elevation;
};
// Lets the tables give each point as three plain numbers; an empty result means that no plane was
// found.
std::optional<geology::Plane> planeThrough(MetresPoint a, MetresPoint b, MetresPoint c) {
    auto contact = [](MetresPoint p) {
        return geology::ContactPoint{{p.east, p.north}, p.elevation};
    };
    return geology::planeThrough(contact(a), contact(b), contact(c));
}

}  // namespace

TEST(ThreePointPlane, HandWorkedPlanes) {
    struct Case {
        MetresPoint a, b, c;
        double dipAzimuth, dip;
    };
    // Over 1000 m eastward a dip of 30 degrees falls 1000 * tan 30 = 577.35 m.
    const double tan30 = std::tan(30 * M_PI / 180);
    const Case cases[] = {
        // Level along east-west, falling 100 m in 100 m to the north: 45 towards north.
        {{0, 0, 100}, {100, 0, 100}, {0, 100, 0}, 0, 45},
        // Striking north-south, falling tan 30 a metre eastward: 30 towards east.
        {{0, 0, 0}, {0, 500, 0}, {1000, 0, -1000 * tan30}, 90, 30},
        // Falling 0.25 a metre east and rising 0.25 a metre north: down to the south-east by
        // atan(sqrt(0.125)) = 19.47 degrees.
        {{0, 0, 100}, {200, 0, 50}, {0, 200, 150}, 135, 19.4712},
        // The same points in another order give the same plane.
        {{0, 200, 150}, {200, 0, 50}, {0, 0, 100}, 135, 19.4712},
        // Falling west, 400 m over 400 m: 45 towards west.
        {{400, 0, 400}, {400, 300, 400}, {0, 0, 0}, 270, 45},
    };
    for (const Case& c : cases) {
        auto plane = planeThrough(c.a, c.b, c.c);
        ASSERT_TRUE(plane);
        EXPECT_NEAR(plane->dipAzimuthDegrees(), c.dipAzimuth, 1e-4);
        EXPECT_NEAR(plane->dipDegrees(), c.dip, 1e-4);
        // It passes through its three points.
        for (const MetresPoint& p : {c.a, c.b, c.c}) {
            EXPECT_NEAR(plane->heightAt({p.east, p.north}), p.elevation, 1e-9);
        }
    }
    // A level plane dips in no particular direction, so its azimuth is left unchecked.
    auto level = planeThrough({0, 0, 80}, {50, 0, 80}, {0, 70, 80});
    ASSERT_TRUE(level);
    EXPECT_EQ(level->dipDegrees(), 0);
}

TEST(ThreePointPlane, CoincidentOrCollinearPointsFixNoPlane) {
    EXPECT_FALSE(planeThrough({0, 0, 0}, {0, 0, 0}, {5, 5, 5}));
    EXPECT_FALSE(planeThrough({0, 0, 0}, {100, 100, 50}, {200, 200, 100}));
    // These points are in line on the map but not in height (0, 50, 0). Their plane is vertical
    // and has no single height at a place, so it is refused too.
    EXPECT_FALSE(planeThrough({0, 0, 0}, {100, 100, 50}, {300, 300, 0}));
    EXPECT_FALSE(planeThrough({10, 10, 0}, {10, 10, 50}, {10, 10, 70}));
}

TEST(AttitudeNotation, ReadsPlanesAsGeologistsWriteThem) {
    struct Case {
        const char* strike;
        const char* dip;
        double strikeAzimuth, dipAzimuth;
        double dipAngle;
    };
    // The side picks one of the two normals to the strike: for N18E these are 108 and 288, and W
    // takes 288. An azimuth within a degree is moved onto the normal, as 288.8 becomes 288. With
    // no side, as in NS and 0, the dip direction is the strike plus 90.
    const Case cases[] = {
        {"N18E", "10E", 18, 108, 10},
        {"018", "30/108", 18, 108, 30},
        {"N18°E", "30W", 18, 288, 30},
        {"S40W", "45SE", 220, 130, 45},
        {"N30W", "60NE", 330, 60, 60},
        {"EW", "90N", 90, 0, 90},
        {"NS", "0", 0, 90, 0},
        {"270", "20/0.5", 270, 0, 20},
        {"N18E", "30.5/108", 18, 108, 30.5},
        {"N18E", "30/288.8", 18, 288, 30},
    };
    for (const Case& c : cases) {
        geology::Attitude attitude = geology::parseAttitude(c.strike, c.dip, {});
        EXPECT_DOUBLE_EQ(attitude.strike, c.strikeAzimuth) << c.strike;
        EXPECT_DOUBLE_EQ(attitude.dipDirection, c.dipAzimuth) << c.strike << " " << c.dip;
        EXPECT_EQ(attitude.dip, c.dipAngle) << c.dip;
    }
}

TEST(AttitudeNotation, RefusesASideThatSaysAnotherPlane) {
    const std::pair<const char*, const char*> contradictions[] = {
        {"N18E", "30/150"},                                  // 42 degrees from the strike's normal
        {"N18E", "30S"},                                     // 72 degrees from the side it names
        {"N18E", "30/110"},                                  // more than a notebook's degree
        {"N18E", "30/400"},                                  // no azimuth
        {"361", "30E"},     {"N18E", "91E"}, {"NS", "30N"},  // along the strike
    };
    for (auto [strike, dip] : contradictions) {
        EXPECT_THROW(geology::parseAttitude(strike, dip, {}), geology::NotationError)
            << strike << " " << dip;
    }
}

TEST(AttitudeNotation, WritesAttitudesAsFilesOnTheGroundDo) {
    EXPECT_EQ(geology::quadrantStrike(18, "°"), "N18°E");
    // A single letter is written only for an exact quarter: 90 is E, but 108 is SE although it is
    // nearer to east. A level bed gets no letter.
    const std::tuple<double, double, const char*> dips[] = {
        {30, 108, "30°SE"}, {30, 90, "30°E"},   {12.5, 0, "12.5°N"}, {45, 359, "45°NW"},
        {80, 180, "80°S"},  {10, 200, "10°SW"}, {0, 77, "0°"},
    };
    for (auto [dip, direction, text] : dips) {
        EXPECT_EQ(geology::quadrantDip(dip, direction), text) << dip << "/" << direction;
    }
    EXPECT_EQ(geology::rightHandStrike(108), 18);
    // The strike is the dip direction less 90, brought back into the circle: 45 - 90 = -45 becomes
    // 315.
    EXPECT_EQ(geology::rightHandStrike(45), 315);
}

TEST(AttitudeNotation, WritesAStrikeAsItWasGiven) {
    // Angles count from the nearer of north and south: 91 is 180 - 91 = 89 from south, hence S89E,
    // and 271 is 360 - 271 = 89 from north, hence N89W.
    const std::pair<double, const char*> cases[] = {
        {0, "NS"},      {180, "NS"},       {90, "EW"},    {270, "EW"},   {1, "N1ﾟE"},
        {18, "N18ﾟE"},  {18.5, "N18.5ﾟE"}, {91, "S89ﾟE"}, {179, "S1ﾟE"}, {181, "S1ﾟW"},
        {269, "S89ﾟW"}, {271, "N89ﾟW"},    {359, "N1ﾟW"}, {360, "NS"},
    };
    for (auto [azimuth, text] : cases) {
        EXPECT_EQ(geology::quadrantStrike(azimuth), text) << azimuth;
    }
}

TEST(ApparentDip, ShrinksWithTheAngleFromTheDipDirection) {
    struct Case {
        double trueDip, dipAzimuth, section, apparent;
    };
    // The tangent of the apparent dip is tan(true dip) times the cosine of the angle between
    // section and dip direction, without sign. For 45, 90 and 30 the angle is 60, and atan(1 *
    // 0.5) = 26.5651. A vertical plane stays at 90 even along its strike, where that product has
    // no usable value.
    const Case cases[] = {
        {45, 90, 90, 45},        {45, 90, 270, 45}, {45, 90, 0, 0},  {45, 90, 30, 26.5651},
        {30, 135, 180, 22.2077}, {0, 90, 90, 0},    {90, 90, 0, 90}, {90, 90, 45, 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(geology::apparentDip(c.trueDip, c.dipAzimuth, c.section), c.apparent, 1e-4)
            << c.trueDip << " " << c.dipAzimuth << " " << c.section;
    }
}

}  // namespace
