#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "geology/ApparentDip.h"
#include "geology/BedSequence.h"
#include "geology/ThreePointPlane.h"

namespace {

using geology::BedSequence;

TEST(BedSequence, BedsHoldTheirLowerFaceUpwardAndDownward) {
    const BedSequence up{{20, 35, 50}, BedSequence::Way::upward};
    const BedSequence down{{20, 35, 50}, BedSequence::Way::downward};
    struct Case {
        double distance;
        std::optional<int> up, down;
    };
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
    EXPECT_EQ(geology::normalDistance(-30, 1), -30);  // a level plane: plain height
}

TEST(BedSequence, ThicknessesAreReadFromTheDialogsText) {
    EXPECT_EQ(geology::parseThicknesses("20, 35, 50"), (std::vector<double>{20, 35, 50}));
    EXPECT_EQ(geology::parseThicknesses(" 12.5 7 "), (std::vector<double>{12.5, 7}));
    EXPECT_EQ(geology::parseThicknesses("20，35、50　5"), (std::vector<double>{20, 35, 50, 5}));
    EXPECT_EQ(geology::parseThicknesses("20 , 35\t, 0.5"), (std::vector<double>{20, 35, 0.5}));
    EXPECT_EQ(geology::parseThicknesses("10000,10000"), (std::vector<double>{10000, 10000}));
    // Decimal numbers only, no field left empty, and a sequence of finite thickness.
    for (const char* wrong :
         {"", " , ", "20,-5", "20,0", "20m", "abc", "1e999", "nan", "inf", "0x14", "20,,30", "20,",
          ",20", "20，、30", "1e308,1e308", "10000,10000.5", "1,2,3,4,5,6,7,8,9"}) {
        EXPECT_THROW(geology::parseThicknesses(wrong), std::invalid_argument) << wrong;
    }
}

TEST(ThreePointPlane, HandWorkedPlanes) {
    struct Case {
        geology::ContactPoint a, b, c;
        double dipAzimuth, dip;
    };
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
        auto plane = geology::planeThrough(c.a, c.b, c.c);
        ASSERT_TRUE(plane);
        EXPECT_NEAR(plane->dipAzimuth, c.dipAzimuth, 1e-4);
        EXPECT_NEAR(plane->dip, c.dip, 1e-4);
    }
    auto level = geology::planeThrough({0, 0, 80}, {50, 0, 80}, {0, 70, 80});
    ASSERT_TRUE(level);
    EXPECT_EQ(level->dip, 0);
}

TEST(ThreePointPlane, CoincidentOrCollinearPointsFixNoPlane) {
    EXPECT_FALSE(geology::planeThrough({0, 0, 0}, {0, 0, 0}, {5, 5, 5}));
    EXPECT_FALSE(geology::planeThrough({0, 0, 0}, {100, 100, 50}, {200, 200, 100}));
    EXPECT_FALSE(geology::planeThrough({0, 0, 0}, {100, 100, 50}, {300, 300, 0}));
    EXPECT_FALSE(geology::planeThrough({10, 10, 0}, {10, 10, 50}, {10, 10, 70}));
}

TEST(ApparentDip, ShrinksWithTheAngleFromTheDipDirection) {
    struct Case {
        double trueDip, dipAzimuth, section, apparent;
    };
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
