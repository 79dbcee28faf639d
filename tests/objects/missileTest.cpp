// Enemy and player missiles: construction, the speed ramp, arrival and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>

#include "objectTestSupport.h"
#include "objects/enemyMissle.h"
#include "objects/playerMissle.h"

namespace {

// Runs the same flight tests against the enemy and the player missile, so a rule checked here
// holds for both kinds. Tests build a missile through make(), call update() by hand and read its
// public fields after each step. An update moves the missile by the speed it already has, and the
// speed grows for the next one. The cases where the two kinds differ are the double crossing of a
// target, the points and destroy().
template <typename T>
class missileTest : public ::testing::Test {
protected:
    // Missiles hold this very bitmap by plain pointer, so it has to outlive them. Unequal sides
    // make a swapped width and height show up.
    bitmapPtr sprite = filledBitmap(6, 14, makecol(200, 30, 30));

    // The defaults reach top speed after two updates. Typed tests must call this through this->,
    // because the fixture is a template base whose names are not looked up otherwise.
    T make(double x, double y, double tx, double ty, double top = 0.4, double acc = 0.2,
           int angle = 0) {
        return T(30, x, y, tx, ty, angle, top, acc, sprite.get());
    }
};

using missileKinds = ::testing::Types<enemyMissle, playerMissle>;
TYPED_TEST_SUITE(missileTest, missileKinds);

TYPED_TEST(missileTest, constructorSetsFieldsAndKeepsSpeedZero) {
    std::srand(99);
    // Repeats the constructor's random draws from the same seed. The order matters: the first draw
    // is blue, the second green and the third red, so swapping them here would break the colour
    // check below.
    const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
    std::srand(99);
    TypeParam m(31, 12.5, -15.0, 300.0, 480.0, 64 << 16, 0.45, 0.25, this->sprite.get());
    EXPECT_EQ(m.type, 31);
    EXPECT_EQ(m.x, 12.5);
    EXPECT_EQ(m.y, -15.0);
    EXPECT_EQ(m.targetX, 300.0);
    EXPECT_EQ(m.targetY, 480.0);
    EXPECT_EQ(m.angle, 64 << 16);
    EXPECT_EQ(m.topSpeed, 0.45);
    EXPECT_EQ(m.acceleration, 0.25);
    EXPECT_EQ(m.sprite, this->sprite.get());
    EXPECT_EQ(m.width, 6.0);
    EXPECT_EQ(m.height, 14.0);
    EXPECT_EQ(m.speed, 0.0);
    EXPECT_TRUE(m.alive);
    EXPECT_TRUE(m.collidable);
    EXPECT_EQ(m.colour, makecol(r, g, b));
}

TYPED_TEST(missileTest, speedRampOvershootsTopSpeedByAtMostOneStep) {
    struct ramp {
        double top, acc;
        std::vector<double> speeds;  // speed before update 1, 2, 3, ...
    };
    // Speed grows by one full step while it is below the top and is not clamped. With top 0.5 and
    // step 0.2, 0.4 is still below 0.5, so it goes to 0.6 and stays. A top of 0 is not above the
    // starting 0, so that missile stays put.
    const std::vector<ramp> ramps = {
        {0.4, 0.2, {0.0, 0.2, 0.4, 0.4, 0.4, 0.4}},
        {0.5, 0.2, {0.0, 0.2, 0.4, 0.6, 0.6, 0.6}},
        {0.2, 0.5, {0.0, 0.5, 0.5, 0.5}},
        {0.0, 0.3, {0.0, 0.0, 0.0}},
    };
    for (const ramp& r : ramps) {
        // The target lies straight below and 1000 pixels away, so all movement shows in y and no
        // arrival disturbs the ramp.
        auto m = this->make(100, 0, 100, 1000, r.top, r.acc);
        for (std::size_t i = 0; i < r.speeds.size(); ++i) {
            const double before = m.y;
            EXPECT_NEAR(m.speed, r.speeds[i], 1e-12) << r.top << "/" << r.acc << " #" << i;
            m.update();
            // Straight down: each update moves exactly the speed it started with.
            EXPECT_NEAR(m.y - before, r.speeds[i], 1e-12) << r.top << "/" << r.acc << " #" << i;
        }
    }
}

TYPED_TEST(missileTest, playerRampStopsAtTheFirstSpeedNotBelowTen) {
    // The target is far enough that the roughly 200 updates here, about 1200 pixels of flight,
    // cannot reach it.
    auto m = this->make(0, 0, 0, 1e6, 10.0, 0.07);
    int updates = 0;
    while (m.speed < 10.0 && updates < 1000) {
        m.update();
        ++updates;
    }
    EXPECT_EQ(updates, 143);  // ceil(10 / 0.07)
    EXPECT_GT(m.speed, 10.0);
    // 143 steps give 10.01, and one step less gives 9.94, so the ramp stopped at the first value
    // that was not below 10.
    EXPECT_LT(m.speed - 0.07, 10.0);
    const double settled = m.speed;
    for (int i = 0; i < 50; ++i) m.update();
    EXPECT_EQ(m.speed, settled);
}

TYPED_TEST(missileTest, firstUpdateDoesNotMove) {
    // Top speed and step are both 3, so a missile that accelerated before moving would already be
    // 3 pixels away after one update.
    auto m = this->make(10.5, 20.25, 400, 300, 3.0, 3.0);
    m.update();
    EXPECT_EQ(m.x, 10.5);
    EXPECT_EQ(m.y, 20.25);
    EXPECT_TRUE(m.alive);
    EXPECT_EQ(m.speed, 3.0);
}

TYPED_TEST(missileTest, createdWithinFivePixelsFinishesOnFirstUpdate) {
    struct c {
        double x, y;
        bool finishes;
    };
    // The limit of five pixels is inclusive and applies to each axis by itself: 95 is exactly 5
    // away and counts, while 94.5 or 105.5 on one axis is enough to keep the missile flying. The
    // first update moves nothing, so the starting place alone decides.
    for (const c k : {c{100, 100, true}, c{95, 105, true}, c{104, 96, true}, c{94.5, 100, false},
                      c{100, 105.5, false}}) {
        auto m = this->make(k.x, k.y, 100, 100);
        m.update();
        EXPECT_EQ(m.alive, !k.finishes) << k.x << "," << k.y;
        EXPECT_EQ(m.x, k.x);
        EXPECT_EQ(m.y, k.y);
    }
}

TYPED_TEST(missileTest, finishesOnTheUpdateThatBringsItWithinFivePixels) {
    // The way is 300 across and 400 down, 500 pixels in all. Steps of about 2 pixels cannot jump
    // over a box that is 10 wide, so the missile must land inside it.
    auto m = this->make(20, 10, 320, 410, 2.0, 0.1);
    int updates = 0;
    while (m.alive && updates < 10000) {
        m.update();
        ++updates;
        // Arrival is judged on the position after the move, so alive has to change on the very
        // update that enters the box, neither one earlier nor one later.
        const bool within = std::fabs(m.x - 320) <= 5 && std::fabs(m.y - 410) <= 5;
        ASSERT_EQ(m.alive, !within) << "update " << updates;
    }
    EXPECT_FALSE(m.alive);
    EXPECT_EQ(m.angle, 0) << "the angle stays as launched";
    // A finished missile keeps moving by the same rule if updated again, and stays finished.
    const double y = m.y;
    m.update();
    EXPECT_NE(m.y, y);
    EXPECT_FALSE(m.alive);
}

TYPED_TEST(missileTest, longStepsCrossTheArrivalBoxAndComeBack) {
    // Steps of 30 towards a target at 100 give y = 0, 30, 60, 90, 120, 90. Both 90 and 120 lie
    // outside the box from 95 to 105, so the arrival box alone would not end this flight.
    auto m = this->make(0, 0, 0, 100, 30.0, 30.0);
    std::vector<double> ys;
    std::vector<bool> alive;
    for (int i = 0; i < 6; ++i) {
        m.update();
        ys.push_back(m.y);
        alive.push_back(m.alive);
    }
    EXPECT_NEAR(ys[3], 90, 1e-9);
    EXPECT_NEAR(ys[4], 120, 1e-9);  // jumped over the box around 100
    EXPECT_TRUE(alive[4]);          // one crossing is not an arrival
    EXPECT_NEAR(ys[5], 90, 1e-9);   // pulled back across the target
    // A player missile that crosses its target twice in a row has arrived; an enemy
    // missile is ended by the ground long before its steps get that long.
    EXPECT_EQ(alive[5], (std::is_same<TypeParam, enemyMissle>::value));
}

TYPED_TEST(missileTest, angleIsNeverRecomputed) {
    const int launched = 200 << 16;
    // The launch angle deliberately does not match the direction of flight. Any recalculation from
    // the target would replace it during the 100 updates, which end well short of the target.
    auto m = this->make(300, 400, 300, 0, 1.0, 0.5, launched);
    for (int i = 0; i < 100; ++i) m.update();
    EXPECT_EQ(m.angle, launched);
    EXPECT_DOUBLE_EQ(m.x, 300);
    EXPECT_LT(m.y, 400);
}

TYPED_TEST(missileTest, drawsTheSpriteAtTruncatedPositionOnlyWhileAlive) {
    bitmapPtr target = filledBitmap(64, 64, 0);
    // Both fractions are close to 1, so rounding instead of truncating would put the sprite at
    // (21, 11). At (20, 10) its 6 x 14 pixels reach to (25, 23), the far corner checked below.
    auto m = this->make(20.9, 10.99, 0, 0);
    m.draw(target.get());
    const int red = makecol(200, 30, 30);
    EXPECT_EQ(getpixel(target.get(), 20, 10), red);
    EXPECT_EQ(getpixel(target.get(), 25, 23), red);
    EXPECT_EQ(getpixel(target.get(), 19, 10), 0);
    EXPECT_EQ(getpixel(target.get(), 20, 9), 0);
    EXPECT_EQ(countChanged(target.get(), 0), 6 * 14);

    clear_to_color(target.get(), 0);
    m.alive = false;
    m.draw(target.get());
    EXPECT_EQ(countChanged(target.get(), 0), 0);
}

TYPED_TEST(missileTest, drawsRotatedByItsAngle) {
    bitmapPtr target = filledBitmap(64, 64, 0);
    auto m = this->make(20, 20, 0, 0, 0.4, 0.2, 64 << 16);
    m.draw(target.get());
    // A 6 x 14 sprite turned a quarter about its centre (23, 27) lies 14 wide, 6 tall.
    const int red = makecol(200, 30, 30);
    // Both points lie 6 pixels to the side of the centre, outside the upright sprite, which covers
    // columns 20 to 25.
    EXPECT_EQ(getpixel(target.get(), 17, 27), red);
    EXPECT_EQ(getpixel(target.get(), 29, 27), red);
    // This point and the next lie within the upright sprite's rows 20 to 33, so they stay empty
    // only if the sprite was really turned.
    EXPECT_EQ(getpixel(target.get(), 23, 21), 0);
    EXPECT_EQ(getpixel(target.get(), 23, 32), 0);
}

TEST(missilePoints, enemyIsWorthFifteenPlayerNothing) {
    bitmapPtr s = filledBitmap(4, 4, makecol(1, 2, 3));
    enemyMissle e(30, 0, 0, 0, 480, 0, 0.4, 0.2, s.get());
    playerMissle p(31, 0, 0, 0, 480, 0, 10.0, 0.07, s.get());
    EXPECT_EQ(e.points, 15);
    EXPECT_EQ(p.points, 0);
}

TEST(missileDestroy, playerMissileDeletesItselfEnemyMissileDoesNothing) {
    bitmapPtr s = filledBitmap(4, 4, makecol(1, 2, 3));
    // Under AddressSanitizer a leak or a delete of this stack object would be reported.
    enemyMissle e(30, 0, 0, 0, 480, 0, 0.4, 0.2, s.get());
    e.destroy();
    EXPECT_TRUE(e.alive);
    // The count is compared with its value before the call, so deletions made earlier in the same
    // run do not matter.
    const int before = counted<playerMissle>::deletions();
    object* p = new counted<playerMissle>(31, 0, 0, 0, 480, 0, 10.0, 0.07, s.get());
    // Called through the base pointer, as for any object. From here on p dangles, so the check
    // reads the static count and not the missile.
    p->destroy();
    EXPECT_EQ(counted<playerMissle>::deletions(), before + 1);
}

TEST(missileNullSprite, hasNoSizeAndDrawsNothing) {
    bitmapPtr target = filledBitmap(32, 32, 0);
    // Placed well inside the target, so anything drawn by mistake would change a pixel there.
    enemyMissle e(30, 5, 5, 5, 480, 0, 0.4, 0.2, nullptr);
    playerMissle p(31, 5, 5, 5, 480, 0, 10.0, 0.07, nullptr);
    EXPECT_EQ(e.width, 0.0);
    EXPECT_EQ(p.height, 0.0);
    e.draw(target.get());
    p.draw(target.get());
    EXPECT_EQ(countChanged(target.get(), 0), 0);
}

}  // namespace
