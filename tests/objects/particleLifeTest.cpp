// Particles over their life: what they draw from rand when made, how long they last,
// their delay, flight, rest and return, and what they collide with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "objectTestSupport.h"
#include "objects/particle.h"
#include "particleFixture.h"

namespace {

// The order of the rand calls is part of the behaviour: blue, green, red, lifetime (0 to 199),
// alpha (0 to 99). The sixth value, next, fails the check if the constructor makes one call more
// or less.
TEST_F(particleTest, stationaryDrawsColourThenLifetimeThenAlpha) {
    bitmapPtr s = filledBitmap(7, 9, maskColour());
    for (unsigned seed : {3u, 2024u}) {
        std::srand(seed);
        const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
        const int lifetime = std::rand() % 200;
        const int alpha = std::rand() % 100;
        const int next = std::rand();

        std::srand(seed);
        // Start and target are equal, which makes the particle stationary. The sprite supplies the
        // size, 7 by 9, and its colour does not matter because nothing is drawn.
        particle p(21, 40.5, 50.5, 40.5, 50.5, 1.0, 0.5, 0, 0.2, false, false, true, s.get());
        EXPECT_EQ(std::rand(), next);
        EXPECT_TRUE(p.stationary);
        EXPECT_EQ(p.colour, makecol(r, g, b));
        EXPECT_EQ(p.lifetime, lifetime);
        EXPECT_EQ(p.age, 0);
        EXPECT_EQ(p.alpha, alpha);
        EXPECT_EQ(p.type, 21);
        EXPECT_EQ(p.startX, 40.5);
        EXPECT_EQ(p.startY, 50.5);
        EXPECT_TRUE(p.hasSprite);
        EXPECT_EQ(p.width, 7.0);
        EXPECT_EQ(p.height, 9.0);
        EXPECT_TRUE(p.collidable);
        EXPECT_EQ(p.speed, 0.0);
        EXPECT_EQ(p.points, 0);
    }
}

// A flying particle has no use for a random lifetime, so alpha is the fourth value instead of the
// fifth. A lifetime drawn here as well would shift every later random value.
TEST_F(particleTest, movingDrawsColourThenAlphaOnly) {
    std::srand(77);
    const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
    const int alpha = std::rand() % 100;
    const int next = std::rand();

    std::srand(77);
    // The target is only 0.000001 away from the start, yet that is enough to count as moving.
    // Without a sprite the particle is not collidable.
    particle p(4, 10, 10, 10, 10.000001, 0.5, 0.1, 45, 5.0, true, true, false, nullptr);
    EXPECT_EQ(std::rand(), next);
    EXPECT_FALSE(p.stationary);
    EXPECT_EQ(p.colour, makecol(r, g, b));
    EXPECT_EQ(p.alpha, alpha);
    EXPECT_FALSE(p.hasSprite);
    EXPECT_EQ(p.sprite, nullptr);
    EXPECT_EQ(p.delay, 45);
    EXPECT_EQ(p.waitCount, 0);
    EXPECT_EQ(p.fadeStep, 5.0);
    EXPECT_TRUE(p.dieAtTarget);
    EXPECT_TRUE(p.visibleWhileWaiting);
    EXPECT_FALSE(p.returning);
    EXPECT_FALSE(p.collidable);
    EXPECT_EQ(p.colourTick, 0);
}

// With lifetime 0 the first update kills the particle; with lifetime 7 it is alive after seven
// updates and dead after the eighth.
TEST_F(particleTest, diesAfterLifetimePlusOneUpdatesWithoutMoving) {
    for (int lifetime : {0, 1, 7, 199}) {
        auto p = pixelParticle(33.3, 44.4, 33.3, 44.4);
        p->lifetime = lifetime;
        for (int u = 1; u <= lifetime + 1; ++u) {
            p->update();
            ASSERT_EQ(p->alive, u <= lifetime) << "lifetime " << lifetime << " update " << u;
        }
        EXPECT_EQ(p->x, 33.3);
        EXPECT_EQ(p->y, 44.4);
        EXPECT_EQ(p->speed, 0.0) << "a stationary particle never accelerates";
        p->update();
        EXPECT_FALSE(p->alive) << "stays dead";
    }
}

// The upper check on the longest value catches a range that has become too small, which the two
// limits inside the loop would let through.
TEST_F(particleTest, seededLifetimeBelowTwoHundred) {
    std::srand(5);
    int longest = 0;
    for (int i = 0; i < 500; ++i) {
        auto p = pixelParticle(1, 1, 1, 1);
        ASSERT_GE(p->lifetime, 0);
        ASSERT_LT(p->lifetime, 200);
        longest = std::max(longest, p->lifetime);
    }
    EXPECT_GT(longest, 150);
}

TEST_F(particleTest, startsMovingOnTheUpdateAfterItsDelay) {
    for (int delay : {1, 2, 15, 60}) {
        auto p = pixelParticle(100, 100, 300, 100, delay, false, false, 2.0, 0.5);
        for (int u = 1; u <= delay; ++u) {
            p->update();
            ASSERT_EQ(p->x, 100) << "delay " << delay << " update " << u;
        }
        // Read before the moving update, because a step uses the speed held at its start and the
        // acceleration is added afterwards.
        const double speed = p->speed;
        p->update();
        EXPECT_NEAR(p->x, 100 + speed, 1e-9) << "delay " << delay;
    }
}

// Speed builds up during the wait. At 0.5 an update the cap of 2.0 is reached well within 30
// updates, so the first step is already a full 2 pixels.
TEST_F(particleTest, longDelayLeavesAtFullSpeed) {
    auto p = pixelParticle(0, 0, 0, 200, 30, false, false, 2.0, 0.5);
    for (int u = 0; u < 30; ++u) p->update();
    EXPECT_EQ(p->speed, 2.0);
    p->update();
    EXPECT_NEAR(p->y, 2.0, 1e-12);
}

// The first update moves by the initial speed of zero and then adds 4.0, so only the second update
// changes x.
TEST_F(particleTest, delayZeroStepsWithSpeedZeroFirst) {
    auto p = pixelParticle(0, 0, 100, 0, 0, false, false, 4.0, 4.0);
    p->update();
    EXPECT_EQ(p->x, 0.0);
    p->update();
    EXPECT_DOUBLE_EQ(p->x, 4.0);
}

TEST_F(particleTest, restsTwentyFourUpdatesAtTheTargetThenFliesBackAndDies) {
    bitmapPtr target = filledBitmap(300, 50, unreachableColour());
    auto p = pixelParticle(100, 20, 130, 20, 0, false, false, 10.0, 10.0);
    int arrival = 0;
    // Zero means not arrived yet, so the loop stops at the first update that sets returning, and a
    // particle that never arrives fails the assertion below.
    for (int u = 1; u < 100 && !arrival; ++u) {
        p->update();
        if (p->returning) arrival = u;
    }
    ASSERT_GT(arrival, 0);
    EXPECT_NEAR(p->x, 130, 5);
    EXPECT_EQ(p->delay, 25);
    EXPECT_EQ(p->waitCount, 1) << "the arrival update already counts";
    const double restX = p->x;
    // Arrival sets the delay to 25 and already counts as one, which leaves 24 resting updates.
    // Each pass draws before it updates, so the last hidden picture is the one before the 24th.
    for (int u = 1; u <= 24; ++u) {
        clear_to_color(target.get(), unreachableColour());
        p->draw(target.get());
        ASSERT_EQ(countChanged(target.get(), unreachableColour()), 0)
            << "hidden while resting, update " << u;
        p->update();
        ASSERT_EQ(p->x, restX) << "resting, update " << u << " after arrival";
    }
    clear_to_color(target.get(), unreachableColour());
    p->draw(target.get());
    EXPECT_EQ(countChanged(target.get(), unreachableColour()), 1)
        << "visible again once the rest is over";
    p->update();  // the 25th after arrival
    EXPECT_LT(p->x, restX);
    // The limit turns a particle that never dies into a failed check instead of an endless loop.
    // The return flight ends within 5 pixels of the start on each axis, not exactly on it.
    int guard = 0;
    while (p->alive && guard++ < 100) p->update();
    EXPECT_FALSE(p->alive);
    EXPECT_LE(std::fabs(p->x - 100), 5);
    EXPECT_LE(std::fabs(p->y - 20), 5);
}

// Arrival only sets returning; the particle is still alive after that update, and the next one
// kills it before it can move.
TEST_F(particleTest, dieAtTargetDiesOnTheUpdateAfterArrivalWithoutMovingBack) {
    auto p = pixelParticle(10, 10, 10, 40, 0, true, true, 10.0, 10.0);
    int guard = 0;
    while (!p->returning && guard++ < 100) p->update();
    ASSERT_TRUE(p->returning);
    EXPECT_TRUE(p->alive);
    const double y = p->y;
    p->update();
    EXPECT_FALSE(p->alive);
    EXPECT_EQ(p->y, y);
    // Each later update stops at once: no rest count, no return flight, no new colour.
    const int waitCount = p->waitCount, colourTick = p->colourTick, colour = p->colour;
    // Sixty updates are longer than both the 25-update rest and the 20-update colour period, so a
    // counter that still ran after death would show.
    for (int u = 0; u < 60; ++u) p->update();
    EXPECT_FALSE(p->alive);
    EXPECT_EQ(p->y, y);
    EXPECT_EQ(p->waitCount, waitCount);
    EXPECT_EQ(p->colourTick, colourTick);
    EXPECT_EQ(p->colour, colour);
}

// The comparison has no tolerance, and both coordinates must match: a difference of 1e-9 in either
// one makes a flying particle.
TEST_F(particleTest, onlyAnExactMatchOfTargetAndStartIsStationary) {
    struct c {
        double tx, ty;
        bool stationary;
    };
    for (const c k : {c{7.25, 9.5, true}, c{7.25 + 1e-9, 9.5, false}, c{7.25, 9.5 - 1e-9, false},
                      c{8, 9.5, false}}) {
        auto p = pixelParticle(7.25, 9.5, k.tx, k.ty);
        EXPECT_EQ(p->stationary, k.stationary) << k.tx << "," << k.ty;
    }
}

// The offsets are 3 and 4 pixels, inside the 5-pixel arrival distance. The first step has speed
// zero, so the particle arrives without having moved.
TEST_F(particleTest, startingNearButNotOnTargetArrivesWithAZeroStep) {
    auto p = pixelParticle(10, 10, 13, 6, 0);
    EXPECT_FALSE(p->stationary);
    p->update();
    EXPECT_TRUE(p->returning);
    EXPECT_EQ(p->x, 10);
    EXPECT_EQ(p->y, 10);
}

// The fixture passes a fade step of 0.2, but neither update() nor draw() applies it to alpha. The
// 200 updates are enough for the delay, the flight out, the rest, the way back and some time dead.
TEST_F(particleTest, alphaStaysConstantOverALife) {
    bitmapPtr target = filledBitmap(50, 50, unreachableColour());
    auto p = pixelParticle(0, 0, 40, 40, 3, false, false, 1.0, 0.2);
    const double alpha = p->alpha;
    for (int u = 0; u < 200; ++u) {
        p->update();
        p->draw(target.get());
        ASSERT_EQ(p->alpha, alpha);
    }
}

TEST_F(particleTest, ignoresAliveButNeedsCollidable) {
    bitmapPtr sprite = filledBitmap(10, 10, makecol(9, 9, 9));
    particle p(0, 0, 0, 50, 50, 1, 1, 0, 5.0, false, false, true, sprite.get());
    // The sprite covers 0 to 10 on both axes, so this probe meets it only at the corner point 10,
    // 10, and touching counts as overlapping. The other probe starts half a pixel further right
    // and does not.
    probe touching(10, 10, 2, 2);
    probe apart(10.5, 0, 2, 2);
    EXPECT_TRUE(p.overlaps(&touching));
    EXPECT_FALSE(p.overlaps(&apart));
    // overlaps() does not look at alive, so a caller that wants to skip dead particles has to
    // check that itself.
    p.alive = false;
    EXPECT_TRUE(p.overlaps(&touching));
    p.collidable = false;
    EXPECT_FALSE(p.overlaps(&touching));
}

TEST_F(particleTest, destroyDeletesItself) {
    const int before = counted<particle>::deletions();
    // It has to come from new, because destroy() deletes the object, and p must not be used
    // afterwards. The count is compared with its earlier value because it is static and lasts for
    // the whole run.
    object* p = new counted<particle>(0, 0, 0, 1, 1, 1, 1, 0, 5.0, false, false, false, nullptr);
    p->destroy();
    EXPECT_EQ(counted<particle>::deletions(), before + 1);
}

}  // namespace
