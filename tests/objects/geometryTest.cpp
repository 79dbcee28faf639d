// The object base: start-up state, the rectangle overlap test and the steering helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "objectTestSupport.h"

namespace {

// Pins down the behaviour the game objects share: the state a new object starts in, when two
// rectangles overlap, and the two steering helpers. Objects are tested through probe, a helper
// with a given position and size, while angleTo and stepToward are called directly with plain
// numbers. Overlaps and directions are tables run through parameterised tests, with the case name
// used as the test name. The stepToward tests build on one another's moves within a test, since
// the function changes the x and y it is given.
TEST(objectBase, startsAliveCollidableStillWithColourFromThreeRandCalls) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        std::srand(seed);
        // Drawn in the order blue, green, red, each from 0 to 254; the replay must keep this order
        // for makecol to give the same colour.
        const int blue = std::rand() % 255;
        const int green = std::rand() % 255;
        const int red = std::rand() % 255;
        // The fourth number of the stream, which must come next after the constructor has used
        // three.
        const int next = std::rand();

        std::srand(seed);
        probe p;
        EXPECT_EQ(p.colour, makecol(red, green, blue)) << "seed " << seed;
        EXPECT_EQ(std::rand(), next) << "exactly three rand calls, seed " << seed;
        EXPECT_TRUE(p.alive);
        EXPECT_TRUE(p.collidable);
        EXPECT_EQ(p.points, 0);
        EXPECT_EQ(p.speed, 0.0);
    }
}

// Two rectangles as position and size. The name becomes part of the test name, so it has to be
// unique and made of letters, digits or underscores.
struct overlapCase {
    const char* name;
    double ax, ay, aw, ah;
    double bx, by, bw, bh;
    bool expected;
};

class overlapTable : public ::testing::TestWithParam<overlapCase> {};

// Asks in both directions, so a check that treats its own rectangle differently from the other one
// would show up.
TEST_P(overlapTable, isSymmetricAndMatches) {
    const overlapCase& c = GetParam();
    probe a(c.ax, c.ay, c.aw, c.ah);
    probe b(c.bx, c.by, c.bw, c.bh);
    EXPECT_EQ(a.overlaps(&b), c.expected);
    EXPECT_EQ(b.overlaps(&a), c.expected);
}

// Edges belong to the rectangle: with a covering 0 to 10, a neighbour starting at 10 overlaps and
// one at 10.001 does not. A size of zero acts as a point under the same rule.
INSTANTIATE_TEST_SUITE_P(
    rectangles, overlapTable,
    ::testing::Values(
        overlapCase{"same", 0, 0, 10, 10, 0, 0, 10, 10, true},
        overlapCase{"inside", 0, 0, 10, 10, 2, 3, 1, 1, true},
        overlapCase{"partly", 0, 0, 10, 10, 5, 5, 10, 10, true},
        overlapCase{"sharedRightEdge", 0, 0, 10, 10, 10, 0, 10, 10, true},
        overlapCase{"gapRight", 0, 0, 10, 10, 10.001, 0, 10, 10, false},
        overlapCase{"sharedLeftEdge", 0, 0, 10, 10, -10, 3, 10, 10, true},
        overlapCase{"gapLeft", 0, 0, 10, 10, -10.5, 3, 10, 10, false},
        overlapCase{"sharedBottomEdge", 0, 0, 10, 10, 4, 10, 2, 2, true},
        overlapCase{"gapBelow", 0, 0, 10, 10, 4, 10.25, 2, 2, false},
        overlapCase{"sharedTopEdge", 0, 0, 10, 10, 4, -2, 2, 2, true},
        overlapCase{"gapAbove", 0, 0, 10, 10, 4, -2.25, 2, 2, false},
        overlapCase{"cornerDownRight", 0, 0, 10, 10, 10, 10, 5, 5, true},
        overlapCase{"cornerUpLeft", 0, 0, 10, 10, -5, -5, 5, 5, true},
        overlapCase{"diagonalGap", 0, 0, 10, 10, 10.5, 10.5, 5, 5, false},
        overlapCase{"sideBySideButApartVertically", 0, 0, 10, 10, 10, 30, 5, 5, false},
        overlapCase{"zeroSizeInside", 5, 5, 0, 0, 0, 0, 10, 10, true},
        overlapCase{"zeroSizeOnEdge", 10, 5, 0, 0, 0, 0, 10, 10, true},
        overlapCase{"zeroSizeOnCorner", 0, 0, 0, 0, 0, 0, 10, 10, true},
        overlapCase{"zeroSizeJustOutside", 10.5, 5, 0, 0, 0, 0, 10, 10, false},
        overlapCase{"twoPointsTogether", 3, 4, 0, 0, 3, 4, 0, 0, true},
        overlapCase{"twoPointsApart", 3, 4, 0, 0, 3, 4.5, 0, 0, false}),
    [](const ::testing::TestParamInfo<overlapCase>& info) { return info.param.name; });

TEST(objectOverlaps, needsBothObjectsCollidable) {
    struct flags {
        bool a, b, expected;
    };
    // The rectangles share the area from 5 to 10 on both axes, so the flags alone decide the
    // result.
    for (const flags f : {flags{true, true, true}, flags{false, true, false},
                          flags{true, false, false}, flags{false, false, false}}) {
        probe a(0, 0, 10, 10, f.a);
        probe b(5, 5, 10, 10, f.b);
        EXPECT_EQ(a.overlaps(&b), f.expected) << f.a << " " << f.b;
    }
}

// Directions in units of 256 to a full turn, counted clockwise from straight up, so a quarter turn
// is 64.
struct angleCase {
    const char* name;
    double x2, y2;
    int units;
};

class angleTable : public ::testing::TestWithParam<angleCase> {};

TEST_P(angleTable, fromTheCentre) {
    const angleCase& c = GetParam();
    // The result is 16.16 fixed point, so each unit counts 65536.
    EXPECT_EQ(angleTo(100, 100, c.x2, c.y2), c.units * 65536);
}

// y grows downwards, so 150, 50 lies up and to the right. For the same point atan2(0, 0) gives 0,
// which is the direction right, hence 64.
INSTANTIATE_TEST_SUITE_P(
    directions, angleTable,
    ::testing::Values(angleCase{"up", 100, 40, 0}, angleCase{"upRight", 150, 50, 32},
                      angleCase{"right", 170, 100, 64}, angleCase{"downRight", 150, 150, 96},
                      angleCase{"down", 100, 101, 128}, angleCase{"downLeft", 50, 150, 160},
                      angleCase{"left", 0, 100, 192}, angleCase{"upLeft", 60, 60, 224},
                      angleCase{"samePoint", 100, 100, 64}),
    [](const ::testing::TestParamInfo<angleCase>& info) { return info.param.name; });

TEST(angleTo, foldsJustLeftOfUpOntoTheTopOfTheRange) {
    // atan2 gives a little less than -pi/2 here, i.e. a small negative angle in units.
    const int a = angleTo(100, 100, 99, 0);
    // One pixel left over a hundred up is about 0.4 units before the top, so the result is near
    // 255.6 instead of -0.4.
    EXPECT_GT(a, 255 * 65536);
    EXPECT_LT(a, 256 * 65536);
}

TEST(angleTo, staysInRangeAndTurnsClockwiseAllTheWayRound) {
    // Below any valid result, so the first step, whose angle is 0, passes the check for growth
    // too.
    int previous = -1;
    for (int step = 0; step < 256; ++step) {
        // Walk the circle clockwise on screen starting from straight up.
        const double a = step * 2.0 * 3.141592653589793 / 256.0;
        // Sine for x and minus cosine for y start at the top and turn clockwise on a screen where
        // y points down.
        const int result = angleTo(0, 0, 1000.0 * std::sin(a), -1000.0 * std::cos(a));
        ASSERT_GE(result, 0);
        ASSERT_LT(result, 256 * 65536);
        EXPECT_NEAR(result / 65536.0, step, 0.5) << "step " << step;
        EXPECT_GT(result, previous) << "step " << step;
        previous = result;
    }
}

TEST(angleTo, roundsToTheNearestFixedPointStep) {
    // 45 degrees plus a tiny bit: the fixed-point value rounds to the nearest 1/65536.
    const int a = angleTo(0, 0, 1000, 1000.0001);
    // The extra 0.0001 turns the angle by about 0.13 of one fixed-point step, which rounds away.
    EXPECT_EQ(a, 96 * 65536);
}

TEST(stepToward, stepZeroOnlyReportsDistance) {
    struct c {
        double x, y, tx, ty;
        bool far;
    };
    // Each axis is measured by itself: 5, -5 counts as near although it is about 7.07 away in a
    // straight line, while 4, 10 is far because of y alone.
    for (const c k : {c{0, 0, 3, 4, false}, c{0, 0, 5, -5, false}, c{0, 0, 5, 0, false},
                      c{0, 0, -5, 0, false}, c{0, 0, 0, 5, false}, c{0, 0, 0, -5, false},
                      c{0, 0, 5.5, 0, true},
                      c{0, 0, -5.5, 0, true}, c{0, 0, 0, 5.5, true}, c{0, 0, 0, -5.5, true},
                      c{0, 0, 4, 10, true}, c{10, 10, 10, 10, false}}) {
        double x = k.x, y = k.y;
        EXPECT_EQ(stepToward(x, y, k.tx, k.ty, 0.0), k.far) << k.tx << "," << k.ty;
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
    }
}

TEST(stepToward, movesTheStepLengthAlongTheLine) {
    double x = 0, y = 0;
    // The target is 50 away, so a step of 5 covers a tenth of 30 and 40. The next step of 10 adds
    // 6 and 8.
    EXPECT_TRUE(stepToward(x, y, 30, 40, 5));
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 4);
    EXPECT_TRUE(stepToward(x, y, 30, 40, 10));
    EXPECT_DOUBLE_EQ(x, 9);
    EXPECT_DOUBLE_EQ(y, 12);
}

TEST(stepToward, arrivalIsStrictlyWithinFivePixelsOnBothAxes) {
    double x = 0, y = 0;
    EXPECT_TRUE(stepToward(x, y, 0, -20, 14));  // 6 pixels short
    EXPECT_DOUBLE_EQ(y, -14);
    EXPECT_FALSE(stepToward(x, y, 0, -20, 1));  // exactly 5 short counts as arrived
    EXPECT_DOUBLE_EQ(y, -15);
}

TEST(stepToward, atZeroDistanceMovesAlongPlusXAndIsPulledBack) {
    double x = 50, y = 50;
    // With no distance left the angle is 0, so the step goes to the right. Three pixels off is
    // still within reach and counts as arrived.
    EXPECT_FALSE(stepToward(x, y, 50, 50, 3));
    EXPECT_DOUBLE_EQ(x, 53);
    EXPECT_DOUBLE_EQ(y, 50);

    x = 50;
    EXPECT_TRUE(stepToward(x, y, 50, 50, 8));
    EXPECT_DOUBLE_EQ(x, 58);
    EXPECT_DOUBLE_EQ(y, 50);
    // Now 8 to the right of the target, so the same step leads exactly back.
    EXPECT_FALSE(stepToward(x, y, 50, 50, 8));
    EXPECT_DOUBLE_EQ(x, 50);
    // Compared with a tolerance because the sine of a computed half turn is not exactly zero.
    EXPECT_NEAR(y, 50, 1e-9);
}

TEST(stepToward, overshootsWithoutClampingThenComesBack) {
    double x = 0, y = 0;
    // The step is taken in full and ends 10 past the target, so it has not arrived; the return by
    // 12 stops at 18, which is 2 away and near enough.
    EXPECT_TRUE(stepToward(x, y, 20, 0, 30));
    EXPECT_DOUBLE_EQ(x, 30);
    EXPECT_FALSE(stepToward(x, y, 20, 0, 12));
    EXPECT_DOUBLE_EQ(x, 18);
}

}  // namespace
