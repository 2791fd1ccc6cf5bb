/*
 * Checks how points clicked on the map become strike and dip. azimuthFromReference turns a point
 * into a direction, strikeText words it, dipDirection chooses the side of the strike, and
 * dipLetter and dipAngleFromRow supply the rest of the dip. Azimuths are radians clockwise from
 * north, with y growing downwards and 3.1415 standing for half a turn. Many comparisons are exact,
 * so a more precise pi in the code would fail them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geology/AttitudeNotation.h"
#include "viewer/OutcropGeometry.h"

using namespace viewer;
using namespace geology;

TEST(OutcropGeometry, AzimuthFromReference) {
    struct Case {
        double x, y;
        std::optional<double> azimuth;
    };
    const double rx = 100, ry = 100;
    // The arctangent covers only half a turn, so the southern quadrants add 3.1415 and the
    // north-western one adds 6.283. On the reference's own row or column the fixed values apply.
    const Case cases[] = {
        {130, 100, 1.57075},                   // east
        {70, 100, 4.71225},                    // west
        {100, 70, 0.0},                        // north
        {100, 130, 3.1415},                    // south
        {130, 70, std::atan(1.0)},             // north-east
        {130, 130, std::atan(-1.0) + 3.1415},  // south-east
        {70, 130, std::atan(1.0) + 3.1415},    // south-west
        {70, 70, std::atan(-1.0) + 6.283},     // north-west
        {100.5f, 100, 1.57075},                // on the row, a half pixel off
        {100, 100, std::nullopt},              // the point itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(azimuthFromReference(c.x, c.y, rx, ry), c.azimuth) << c.x << "," << c.y;
    }
}

TEST(OutcropGeometry, StrikeTextOfThePointedDirection) {
    struct Case {
        double dx, dy;  // from the reference, y down
        const char* text;
        double degrees;  // < 0: none
    };
    // Degrees are counted from north or south towards the side and cut to whole ones in the text:
    // 18.43 reads as 18. Slightly off north is N0ﾟW, not NS.
    const Case cases[] = {
        {30, 0, "EW", -1},        {-30, 0, "EW", -1},      {0, -30, "NS", -1},
        {0, 30, "NS", -1},        {30, -30, "N45ﾟE", 45},  {30, 30, "S45ﾟE", 45},
        {-30, 30, "S45ﾟW", 45},   {-30, -30, "N45ﾟW", 45}, {10, -30, "N18ﾟE", 18.43},
        {-1, -400, "N0ﾟW", 0.18},
    };
    for (const Case& c : cases) {
        // The offset must not be zero in both axes, because the reference point itself has no
        // azimuth to dereference.
        double azimuth = *azimuthFromReference(200 + c.dx, 200 + c.dy, 200, 200);
        StrikeText strike = strikeText(azimuth);
        EXPECT_EQ(strike.text, c.text) << c.dx << "," << c.dy;
        if (c.degrees < 0) {
            EXPECT_FALSE(strike.degrees.has_value()) << c.text;
        } else {
            // Missing degrees become -1 and fail the comparison, where a plain dereference would
            // be undefined.
            EXPECT_NEAR(strike.degrees.value_or(-1), c.degrees, 0.05) << c.text;
        }
    }
}

TEST(OutcropGeometry, DipDirectionLiesOnTheClickedSideOfTheStrike) {
    struct Case {
        const char* name;
        double strike, click;
        double dip;
        const char* letter;
    };
    // The dip lies a quarter turn from the strike and may pass a full turn: 2.5 + 4.71225 gives
    // 7.21225, which is not brought back below 6.283.
    const Case cases[] = {
        {"east strike, click south", 1.57075, 3.1415, 3.1415, "ﾟS"},
        {"east strike, click north", 1.57075, 0.3, 1.57075 + 4.71225, "ﾟN"},
        {"north-south strike, click east", 0, 1.0, 1.57075, "ﾟE"},
        {"north-south strike, click west", 0, 5.0, 4.71225, "ﾟW"},
        {"north-south strike, click on the line", 0, 0, 1.57075, "ﾟE"},
        {"south-pointing strike, click west", 3.1415, 4.71225, 4.71225, "ﾟW"},
        {"S36E strike, click north-east", 2.5, 0.5, 7.21225, "ﾟE"},
        {"S36E strike, click south", 2.5, 3.0, 2.5 + 1.57075, "ﾟW"},
        {"south-west strike, click south-east", 4.0, 2.0, 4.0 - 1.57075, "ﾟS"},
        {"south-west strike, click north-west", 4.0, 5.0, 4.0 + 1.57075, "ﾟN"},
    };
    for (const Case& c : cases) {
        double dip = dipDirection(c.strike, c.click);
        EXPECT_EQ(dip, c.dip) << c.name;
        EXPECT_EQ(dipLetter(dip), c.letter) << c.name;
    }
}

TEST(OutcropGeometry, DipLetterSectors) {
    struct Case {
        double azimuth;
        const char* letter;
    };
    // The last rows lie beyond a full turn: 7.21 less 6.283 is 0.927, which is in the east sector.
    const Case cases[] = {{0.784, "ﾟN"}, {0.785, "ﾟE"},        {2.359, "ﾟE"}, {2.36, "ﾟS"},
                          {3.93, "ﾟW"},  {5.499, "ﾟW"},        {5.5, "ﾟN"},   {6.283, "ﾟN"},
                          {7.21, "ﾟE"},  {6.283 + 0.784, "ﾟN"}};
    for (const Case& c : cases) {
        EXPECT_EQ(dipLetter(c.azimuth), c.letter) << c.azimuth;
    }
}

TEST(OutcropGeometry, DipAngleFromTheMapRow) {
    struct Case {
        double y;
        int dip;
    };
    // One degree for each row from 50 to 140, held at 0 and 90 outside. Halves go to the even
    // degree: 50.5 gives 0 and 51.5 gives 2.
    const Case cases[] = {{0, 0},   {50, 0},   {50.5, 0}, {51.5, 2},
                          {95, 45}, {140, 90}, {141, 90}, {400, 90}};
    for (const Case& c : cases) {
        EXPECT_EQ(dipAngleFromRow(c.y), c.dip) << c.y;
    }
}
