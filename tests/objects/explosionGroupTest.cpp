// Explosion groups: the circle outline, how ring particles are chosen, sparks, the
// union collision test, the release of dead particles and ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "objectTestSupport.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "support/settings.h"

namespace {

// Follows explosion groups from construction through updates, collision and drawing to deletion.
// The expected values are computed beside the game code: do_circle gives the outline, replayRing
// the particles the constructor makes, and replayFirstUpdateSparks the sparks of the first update.
// Both replays reseed rand(), so a test seeds again right before the step it compares, and then
// draws one more number to show that the same count of calls was used. Later tests change the
// particles in the group's public lists directly to set up a state. The global effectsFull is
// shared by all of this and is put back to false around each test.
std::vector<std::pair<int, int>> walked;
// do_circle takes a plain function pointer, so the points have to travel through a variable at
// file level; the bitmap argument is ignored, which lets the walker be given null.
void collectPoint(BITMAP*, int x, int y, int) { walked.emplace_back(x, y); }

// The points Allegro's circle walker visits, gathered here independently of the game.
std::vector<std::pair<int, int>> allegroCircle(int x, int y, int r) {
    // Starts from an empty list, as earlier calls leave their points behind.
    walked.clear();
    do_circle(nullptr, x, y, r, 0, collectPoint);
    return walked;
}

// Pairs compare element by element and in order, so two outlines match only if the points come in
// the same sequence.
std::vector<std::pair<int, int>> asPairs(const std::vector<point>& pts) {
    std::vector<std::pair<int, int>> out;
    for (const point& p : pts) out.emplace_back(p.x, p.y);
    return out;
}

// What a ring particle should look like, predicted by replaying the rand() stream.
struct ringExpectation {
    int delay;
    int targetX, targetY;
    int colour;
    int alpha;
};

// Replays construction: the group's own colour (3 calls), then per outline point and
// slot one roll of rand() % 4, and for every particle made its colour (3 calls), a
// lifetime if it is stationary, and its alpha.
std::vector<ringExpectation> replayRing(unsigned seed, double cx, double cy,
                                        const std::vector<std::pair<int, int>>& outline,
                                        bool full, int* nextRand = nullptr) {
    // Leaves the generator at a point that depends on the replay, so callers have to seed again
    // before they build the real group.
    std::srand(seed);
    for (int i = 0; i < 3; ++i) std::rand();
    std::vector<ringExpectation> out;
    for (const auto& p : outline) {
        for (int k = 0; k < 5; ++k) {
            // Every slot costs this roll, picked or not; a pick has a chance of one in four.
            const bool chosen = std::rand() % 4 == 3;
            // Must come after the roll: with full effects the middle slots 1 to 3 still use up one
            // number each, but none for colour or alpha.
            if (!chosen || (full && k >= 1 && k <= 3)) continue;
            // Blue, green, red is the order of the calls; swapping them would shift the expected
            // colours.
            const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
            // True only when the centre is a whole point lying on its own outline, as with radius
            // 0; the number drawn stands for the lifetime and is dropped.
            if (p.first == cx && p.second == cy) std::rand();
            const int alpha = std::rand() % 100;
            out.push_back({15 * k, p.first, p.second, makecol(r, g, b), alpha});
        }
    }
    // The number that follows the replay; the real code reaches the same one only if it made as
    // many calls.
    if (nextRand) *nextRand = std::rand();
    return out;
}

// Start and target of one spark. The start also tells the two kinds apart: cx + 5 for the first,
// cx for the second.
struct sparkExpectation {
    double x, y, targetX, targetY;
};

// Replays a first group update in which every ring particle still sits at the centre
// (cx, cy) and draws no rand() of its own: two rolls of rand() % 500 per particle and
// the rand() calls of every spark made.
std::vector<sparkExpectation> replayFirstUpdateSparks(unsigned seed, std::size_t ringCount,
                                                      double cx, double cy, int* nextRand) {
    std::srand(seed);
    std::vector<sparkExpectation> out;
    for (std::size_t i = 0; i < ringCount; ++i) {
        // A chance of 1 in 500 for each ring particle; the roll is made whether or not a spark
        // follows.
        if (std::rand() % 500 == 499) {
            // The vertical offset is drawn before the horizontal one. A side of 0 adds d and 1
            // subtracts it, so with d from 0 to 39 the target lies between cy - 19 and cy + 59,
            // and between cx - 34 and cx + 44.
            int s = std::rand() % 2;
            int d = std::rand() % 40;
            const double ty = s == 0 ? cy + 20 + d : cy + 20 - d;
            s = std::rand() % 2;
            d = std::rand() % 40;
            const double tx = s == 0 ? cx + 5 + d : cx + 5 - d;
            for (int c = 0; c < 3; ++c) std::rand();
            // Target equal to start means a stationary spark with a lifetime roll. It takes d = 15
            // on the subtracting side vertically and d = 0 horizontally.
            if (tx == cx + 5 && ty == cy + 5) std::rand();
            std::rand();
            out.push_back({cx + 5, cy + 5, tx, ty});
        }
        // A second, independent roll, so one ring particle can throw both kinds in the same
        // update.
        if (std::rand() % 500 == 499) {
            const int d = std::rand() % 40;
            // Three calls for the colour and one for the alpha. The target is at least 20 pixels
            // from the start, so no lifetime roll can occur here.
            for (int c = 0; c < 4; ++c) std::rand();
            out.push_back({cx, cy, cx, cy + 20 + d});
        }
    }
    *nextRand = std::rand();
    return out;
}

// Gives each test the same starting point: effects not full, a fixed seed and a fresh sprite.
class explosionGroupTest : public ::testing::Test {
protected:
    // The seed makes tests that do not call srand themselves repeatable.
    void SetUp() override {
        effectsFull = false;
        std::srand(1);
    }
    // effectsFull is a global that outlives the test, so a value left true would reach whatever
    // runs next.
    void TearDown() override { effectsFull = false; }

    // A member, so it is still there when groups local to a test body go out of scope; groups keep
    // a plain pointer to it. Its 10 by 10 size is what the collision tests count on.
    bitmapPtr sprite = filledBitmap(10, 10, makecol(255, 200, 40));
};

TEST_F(explosionGroupTest, circleOutlineIsWhatTheCircleWalkerReports) {
    struct c {
        double x, y, r;
        int ix, iy, ir;
    };
    // The whole numbers on the right are the truncated arguments: 10.7 gives 10, 2.2 gives 2, and
    // -3.5 gives -3 rather than -4.
    for (const c k : {c{100, 100, 10, 100, 100, 10}, c{10.7, 20.9, 5.9, 10, 20, 5},
                      c{-3.5, 4, 2.2, -3, 4, 2}, c{320, 240, 300, 320, 240, 300},
                      c{50, 50, 0, 50, 50, 0}}) {
        std::vector<point> out(7, point(-1, -1));  // old contents must go
        circleOutline(k.x, k.y, k.r, out);
        EXPECT_EQ(asPairs(out), allegroCircle(k.ix, k.iy, k.ir))
            << k.x << "," << k.y << " r" << k.r;
    }
}

TEST_F(explosionGroupTest, constructorKeepsItsArgumentsAndTheOutline) {
    explosionGroup g(33, 200.5, 150.25, 2.5, 0.3, 40, true, sprite.get());
    EXPECT_EQ(g.type, 33);
    EXPECT_EQ(g.x, 200.5);
    EXPECT_EQ(g.y, 150.25);
    EXPECT_EQ(g.topSpeed, 2.5);
    EXPECT_EQ(g.acceleration, 0.3);
    EXPECT_EQ(g.radius, 40.0);
    EXPECT_EQ(g.sprite, sprite.get());
    EXPECT_TRUE(g.collidable);
    EXPECT_TRUE(g.alive);
    EXPECT_EQ(g.points, 0);
    // Only the outline is built from whole numbers, here 200, 150; the stored centre keeps .5 and
    // .25.
    EXPECT_EQ(asPairs(g.outline), allegroCircle(200, 150, 40));
    EXPECT_TRUE(g.smokeParticles.empty());
}

TEST_F(explosionGroupTest, ringParticlesFollowTheSeededSlotRolls) {
    for (bool full : {false, true}) {
        for (unsigned seed : {11u, 400u}) {
            const auto outline = allegroCircle(120, 90, 25);
            int next = 0;
            // The halves in the centre keep every outline point different from it, so no ring
            // particle is stationary and no lifetime is drawn.
            const auto expected = replayRing(seed, 120.5, 90.5, outline, full, &next);
            effectsFull = full;
            std::srand(seed);
            explosionGroup g(32, 120.5, 90.5, 1.5, 0.25, 25, true, sprite.get());
            // Has to be the first rand() after the constructor, or the comparison of call counts
            // means nothing.
            EXPECT_EQ(std::rand(), next) << "rand() calls of the construction";
            ASSERT_EQ(g.ringParticles.size(), expected.size())
                << "seed " << seed << " full " << full;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const particle* p = g.ringParticles[i];
                const ringExpectation& e = expected[i];
                // The type of a ring particle is its index in the list.
                EXPECT_EQ(p->type, static_cast<int>(i));
                EXPECT_EQ(p->delay, e.delay);
                EXPECT_EQ(p->targetX, e.targetX);
                EXPECT_EQ(p->targetY, e.targetY);
                EXPECT_EQ(p->colour, e.colour);
                EXPECT_EQ(p->alpha, e.alpha);
                EXPECT_EQ(p->x, 120.5);
                EXPECT_EQ(p->startY, 90.5);
                EXPECT_EQ(p->topSpeed, 1.5);
                EXPECT_EQ(p->acceleration, 0.25);
                EXPECT_EQ(p->fadeStep, 5.0);
                EXPECT_FALSE(p->dieAtTarget);
                EXPECT_FALSE(p->visibleWhileWaiting);
                EXPECT_TRUE(p->collidable);
                EXPECT_EQ(p->sprite, sprite.get());
                EXPECT_EQ(p->width, 10.0);
            }
        }
    }
}

TEST_F(explosionGroupTest, slotsAverageOneAndAQuarterPerPointOrHalfWhenEffectsAreFull) {
    struct c {
        bool full;
        double perPoint;
        std::vector<int> delays;
    };
    // Five slots at one in four make 1.25 per point; with full effects two slots are left, making
    // 0.5.
    for (const c& k : {c{false, 1.25, {0, 15, 30, 45, 60}}, c{true, 0.5, {0, 60}}}) {
        effectsFull = k.full;
        std::srand(2718);
        explosionGroup g(33, 320, 240, 1, 0.1, 300, true, sprite.get());
        EXPECT_GT(g.outline.size(), 1650u);
        EXPECT_LT(g.outline.size(), 1750u);
        const double ratio = static_cast<double>(g.ringParticles.size()) / g.outline.size();
        // With about 1700 points the ratio scatters by roughly 0.02 around its mean, so 0.08
        // leaves ample room.
        EXPECT_NEAR(ratio, k.perPoint, 0.08) << "full " << k.full;
        std::vector<int> seen;
        for (const particle* p : g.ringParticles) seen.push_back(p->delay);
        std::sort(seen.begin(), seen.end());
        // unique drops only neighbouring repeats, which is why the delays are sorted first.
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen, k.delays);
    }
}

TEST_F(explosionGroupTest, firstUpdateThrowsTheSeededSparks) {
    // Halves and quarters are exact in binary, so the sums with 5 and 20 can be compared with ==.
    // The fractions also rule out stationary ring particles.
    const double cx = 300.5, cy = 200.25;
    std::srand(5);
    explosionGroup g(33, cx, cy, 1, 0.1, 60, true, sprite.get());
    // The replay needs this count, because the update makes its rolls once per ring particle.
    const std::size_t ring = g.ringParticles.size();

    // Pick a seed whose first update throws both kinds of spark.
    unsigned seed = 0;
    std::vector<sparkExpectation> expected;
    int next = 0;
    // The loop ends as soon as a seed fits, so expected and next still belong to that seed
    // afterwards. A radius of 60 gives roughly 340 points and 425 particles, so each kind of spark
    // turns up in a little over half of the seeds.
    for (unsigned s = 1; s < 2000 && seed == 0; ++s) {
        expected = replayFirstUpdateSparks(s, ring, cx, cy, &next);
        const bool first = std::any_of(expected.begin(), expected.end(),
                                       [&](const sparkExpectation& e) { return e.x == cx + 5; });
        const bool second = std::any_of(expected.begin(), expected.end(),
                                        [&](const sparkExpectation& e) { return e.x == cx; });
        if (first && second) seed = s;
    }
    ASSERT_NE(seed, 0u);

    // The search has moved the generator on, so it is set back to the chosen seed.
    std::srand(seed);
    g.update();
    EXPECT_EQ(std::rand(), next) << "rand() calls of the update";
    ASSERT_EQ(g.smokeParticles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const particle* s = g.smokeParticles[i];
        EXPECT_EQ(s->type, static_cast<int>(i));
        EXPECT_EQ(s->startX, expected[i].x);
        EXPECT_EQ(s->startY, expected[i].y);
        EXPECT_EQ(s->targetX, expected[i].targetX);
        EXPECT_EQ(s->targetY, expected[i].targetY);
        EXPECT_EQ(s->topSpeed, 0.5);
        EXPECT_EQ(s->speed, 0.1) << "sparks made in an update are updated in it too";
        EXPECT_EQ(s->fadeStep, 40.0);
        EXPECT_TRUE(s->dieAtTarget);
        EXPECT_TRUE(s->visibleWhileWaiting);
        EXPECT_FALSE(s->collidable);
        EXPECT_FALSE(s->hasSprite);
        EXPECT_EQ(s->delay, 0);
    }
}

TEST_F(explosionGroupTest, effectsFullStopsSparksButStillRollsForThem) {
    effectsFull = true;
    explosionGroup g(33, 320, 240, 1, 0.1, 100, true, sprite.get());
    const std::size_t ring = g.ringParticles.size();
    std::srand(77);
    // With full effects no spark is built, so the update should use exactly the two rolls and
    // nothing for colour, target or alpha.
    for (std::size_t i = 0; i < 2 * ring; ++i) std::rand();
    const int next = std::rand();
    std::srand(77);
    g.update();  // first update: ring particles draw no rand() of their own
    EXPECT_EQ(std::rand(), next) << "two rolls per ring particle";
    // Around 280 ring particles at two chances in 500 would throw about one spark per update at
    // first, so a hundred empty updates are not luck.
    for (int u = 0; u < 100; ++u) {
        g.update();
        ASSERT_TRUE(g.smokeParticles.empty()) << "update " << u;
    }

    effectsFull = false;
    std::srand(78);
    for (int u = 0; u < 50 && g.smokeParticles.empty(); ++u) g.update();
    EXPECT_FALSE(g.smokeParticles.empty()) << "sparks return once effects are no longer full";
}

TEST_F(explosionGroupTest, collisionAreaIsTheUnionOfRingParticleRectangles) {
    explosionGroup g(33, 100, 100, 1, 0.1, 30, true, sprite.get());
    // The test needs a last particle that is distinct from the others it moves away.
    ASSERT_GE(g.ringParticles.size(), 2u);
    // Particles start at the centre, so their rectangles cover 100 to 110 on both axes and contain
    // this probe.
    probe atCentre(104, 104, 1, 1);
    probe farAway(400, 400, 5, 5);
    EXPECT_TRUE(g.overlaps(&atCentre));
    EXPECT_FALSE(g.overlaps(&farAway));

    // Scatter the particles and keep one near the probes' spot.
    for (particle* p : g.ringParticles) {
        p->x = 0;
        p->y = 0;
    }
    particle* last = g.ringParticles.back();
    // This particle now covers 200 to 210 across and 300 to 310 down.
    last->x = 200;
    last->y = 300;
    // Starts at x = 210, just where the particle ends; a shared edge counts as contact.
    probe touchingEdge(210, 305, 3, 3);
    // Ends at 197 + 3 = 200 and 297 + 3 = 300, so the two rectangles meet in a single corner
    // point.
    probe touchingCorner(197, 297, 3, 3);
    probe justApart(210.5, 305, 3, 3);
    probe notCollidable(205, 305, 3, 3, false);
    EXPECT_TRUE(g.overlaps(&touchingEdge));
    EXPECT_TRUE(g.overlaps(&touchingCorner));
    EXPECT_FALSE(g.overlaps(&justApart));
    EXPECT_FALSE(g.overlaps(&notCollidable));
    // The old centre no longer hits: the test goes by where the particles are now, not by the
    // group's own x, y and radius.
    EXPECT_FALSE(g.overlaps(&atCentre));

    last->alive = false;  // dead but not yet released: still dangerous where it stopped
    EXPECT_TRUE(g.overlaps(&touchingEdge));
}

TEST_F(explosionGroupTest, flashGroupOfTypeThirtyFourNeverCollides) {
    explosionGroup g(34, 100, 100, 1, 0.1, 20, false, sprite.get());
    ASSERT_FALSE(g.ringParticles.empty());
    // Lies over the centre where the ring particles start, so a collidable group would hit it at
    // the first check.
    probe target(100, 100, 20, 20);
    for (int u = 0; u < 200 && g.alive; ++u) {
        ASSERT_FALSE(g.overlaps(&target)) << "update " << u;
        g.update();
    }
    for (const particle* p : g.ringParticles) EXPECT_FALSE(p->collidable);
}

TEST_F(explosionGroupTest, ringListIsReleasedOnlyWhenAllAreDead) {
    effectsFull = true;  // no sparks, so only the ring list matters
    explosionGroup g(33, 100, 100, 1, 0.1, 30, true, sprite.get());
    const std::size_t count = g.ringParticles.size();
    ASSERT_GE(count, 2u);
    // Kills all but the last one; i + 1 < count avoids subtracting from an unsigned number.
    for (std::size_t i = 0; i + 1 < count; ++i) g.ringParticles[i]->alive = false;
    // One living particle keeps the whole list, dead entries included, so the indexes used below
    // stay valid.
    g.update();
    EXPECT_EQ(g.ringParticles.size(), count);
    EXPECT_TRUE(g.alive);
    for (std::size_t i = 0; i + 1 < count; ++i) EXPECT_FALSE(g.ringParticles[i]->alive);

    g.ringParticles.back()->alive = false;
    probe atCentre(100, 100, 1, 1);
    EXPECT_TRUE(g.overlaps(&atCentre));
    // With the last one dead the list is emptied, and the group itself ends in the same update.
    g.update();
    EXPECT_TRUE(g.ringParticles.empty());
    EXPECT_FALSE(g.overlaps(&atCentre));
    EXPECT_FALSE(g.alive);
}

TEST_F(explosionGroupTest, groupLivesWhileEitherListHoldsParticles) {
    effectsFull = true;
    explosionGroup g(33, 100, 100, 1, 0.1, 30, true, sprite.get());
    // Leaves the ring ready for release at the next update, so that the sparks added below decide
    // how long the group lives.
    for (particle* p : g.ringParticles) p->alive = false;
    // A dead spark, and one that will live for a while longer than the ring.
    g.smokeParticles.push_back(
        new particle(0, 50, 50, 50, 90, 0.5, 0.1, 0, 40.0, true, true, false, nullptr));
    // Pairs a dead spark with a living one to show that this list, too, is released as a whole.
    // The group takes over both and deletes them.
    g.smokeParticles.back()->alive = false;
    g.smokeParticles.push_back(
        new particle(1, 50, 50, 50, 90, 0.5, 0.1, 0, 40.0, true, true, false, nullptr));
    g.update();
    EXPECT_TRUE(g.ringParticles.empty());
    EXPECT_EQ(g.smokeParticles.size(), 2u) << "not released while one spark lives";
    EXPECT_TRUE(g.alive);
    int updates = 0;
    // The limit keeps a spark that never dies from hanging the test.
    while (g.alive && updates < 500) {
        g.update();
        ++updates;
    }
    EXPECT_FALSE(g.alive);
    EXPECT_TRUE(g.smokeParticles.empty());
}

TEST_F(explosionGroupTest, burnsOutCompletelyAndStaysAliveUntilThen) {
    std::srand(31337);
    explosionGroup g(33, 320, 240, 2.0, 0.1, 40, true, sprite.get());
    int updates = 0;
    while (g.alive && updates < 2000) {
        g.update();
        ++updates;
        // Holds after every update: the group is alive exactly while at least one of the two lists
        // has entries.
        ASSERT_EQ(g.alive, !(g.ringParticles.empty() && g.smokeParticles.empty()));
    }
    EXPECT_FALSE(g.alive);
    EXPECT_GT(updates, 60 + 25);  // the last slot waits 60 updates, then rests 25
}

TEST_F(explosionGroupTest, radiusZeroOnAWholePointMakesStationaryRingParticles) {
    // Find seeds by replaying the slot rolls: one that fills the first slot, one that
    // fills none.
    unsigned filled = 0, empty = 0;
    const std::vector<std::pair<int, int>> single = {{60, 70}};
    // Zero means not found yet, so the seeds start at 1. Five misses in a row have a chance of
    // about 0.24 and a filled first slot 0.25, so few seeds are needed.
    for (unsigned s = 1; s < 500 && (filled == 0 || empty == 0); ++s) {
        const auto e = replayRing(s, 60, 70, single, false);
        // The replay adds slots in ascending order, so looking at the front entry is enough to
        // know that slot 0 was filled.
        if (!e.empty() && e.front().delay == 0 && filled == 0) filled = s;
        if (e.empty() && empty == 0) empty = s;
    }
    ASSERT_NE(filled, 0u);
    ASSERT_NE(empty, 0u);

    std::srand(filled);
    explosionGroup g(33, 60, 70, 1, 0.1, 0, true, sprite.get());
    ASSERT_EQ(g.outline.size(), 1u);
    ASSERT_FALSE(g.ringParticles.empty());
    particle* p = g.ringParticles.front();
    EXPECT_TRUE(p->stationary);
    const int lifetime = p->lifetime;
    effectsFull = true;
    // After as many updates as its lifetime the particle is still alive and has not moved.
    for (int u = 0; u < lifetime; ++u) g.update();
    EXPECT_TRUE(p->alive);
    EXPECT_EQ(p->x, 60);
    EXPECT_EQ(p->y, 70);

    std::srand(empty);
    explosionGroup none(33, 60, 70, 1, 0.1, 0, true, sprite.get());
    EXPECT_TRUE(none.ringParticles.empty());
    EXPECT_TRUE(none.alive);
    none.update();
    EXPECT_FALSE(none.alive) << "nothing to burn: finished on the first update";
}

TEST_F(explosionGroupTest, drawsSparksFirstAndRingParticlesOverThem) {
    explosionGroup g(33, 100, 100, 1, 0.1, 20, true, sprite.get());
    ASSERT_FALSE(g.ringParticles.empty());
    // Leaves one ring particle to draw, so the expected picture needs a single sprite.
    for (particle* p : g.ringParticles) p->alive = false;
    particle* ring = g.ringParticles.front();
    ring->alive = true;
    // Ring particles are not visible while waiting, so the delay has to be gone before drawing.
    ring->delay = 0;
    ring->alpha = 99;
    g.smokeParticles.push_back(
        new particle(0, 100, 100, 100, 140, 0.5, 0.1, 0, 40.0, true, true, false, nullptr));
    const int sparkColour = g.smokeParticles.front()->colour;

    bitmapPtr drawn = filledBitmap(200, 200, 0);
    g.draw(drawn.get());

    bitmapPtr expected = filledBitmap(200, 200, 0);
    // Built in the order under test: the spark as one pixel first, then the blended sprite, whose
    // top left corner falls on that pixel.
    putpixel(expected.get(), 100, 100, sparkColour);
    set_trans_blender(0, 0, 0, 99);  // in 32 bits only the alpha matters to this blend
    draw_trans_sprite(expected.get(), sprite.get(), 100, 100);
    EXPECT_TRUE(sameBitmaps(drawn.get(), expected.get()));
    // Guards the comparison above: if blending left the pixel as it was, the picture could not
    // show which was drawn last.
    EXPECT_NE(getpixel(drawn.get(), 100, 100), sparkColour);
}

TEST_F(explosionGroupTest, deletingOrDestroyingAGroupDeletesItsParticles) {
    // AddressSanitizer's leak check covers the particles; the count covers the group.
    auto* early = new explosionGroup(33, 320, 240, 1, 0.1, 150, true, sprite.get());
    // Runs until a spark exists, so that the delete below meets particles in both lists.
    for (int u = 0; u < 120 && early->smokeParticles.empty(); ++u) early->update();
    EXPECT_FALSE(early->ringParticles.empty());
    EXPECT_FALSE(early->smokeParticles.empty());
    delete early;

    // The counter keeps running, so the test compares with its value before and not with zero.
    const int before = counted<explosionGroup>::deletions();
    object* g = new counted<explosionGroup>(32, 100, 100, 1, 0.1, 50, true, sprite.get());
    for (int u = 0; u < 30; ++u) g->update();
    // Destroying through the base pointer deletes the object, so g must not be used after this.
    g->destroy();
    EXPECT_EQ(counted<explosionGroup>::deletions(), before + 1);
}

}  // namespace
