// Explosion groups at work: the sparks they throw, the union collision test, the release
// of dead particles, drawing and ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "explosionGroupFixture.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/effectsLoad.h"

namespace {

// One spark the update should make: where it starts and the target it flies to. Both are compared
// exactly, with no tolerance.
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
        // The first kind starts 5 right of and 5 below the centre. The sign is drawn before the
        // distance, and y before x: with cy 200.25, s 1 and d 12 give a target y of 208.25. A draw
        // out of order would shift the values after it.
        if (std::rand() % 500 == 499) {
            int s = std::rand() % 2;
            int d = std::rand() % 40;
            const double ty = s == 0 ? cy + 20 + d : cy + 20 - d;
            s = std::rand() % 2;
            d = std::rand() % 40;
            const double tx = s == 0 ? cx + 5 + d : cx + 5 - d;
            // Making the particle draws as well: three calls for its colour, one for a lifetime if
            // its target is its start, one for its alpha. The two points meet only when y rolls s
            // 1 and d 15 and x rolls d 0.
            for (int c = 0; c < 3; ++c) std::rand();
            if (tx == cx + 5 && ty == cy + 5) std::rand();
            std::rand();
            out.push_back({cx + 5, cy + 5, tx, ty});
        }
        // This roll is made whatever the first one gave, so one ring particle can throw both
        // kinds. The second kind flies straight down by 20 to 59 pixels; it never starts on its
        // target, so it draws no lifetime and takes four calls.
        if (std::rand() % 500 == 499) {
            const int d = std::rand() % 40;
            for (int c = 0; c < 4; ++c) std::rand();
            out.push_back({cx, cy, cx, cy + 20 + d});
        }
    }
    *nextRand = std::rand();
    return out;
}

TEST_F(explosionGroupTest, firstUpdateThrowsTheSeededSparks) {
    // Ring particles aim at whole points, so none can be stationary at this centre. Halves and
    // quarters are exact in a double, so cx + 5 can be compared with ==.
    const double cx = 300.5, cy = 200.25;
    std::srand(5);
    explosionGroup g(33, cx, cy, 1, 0.1, 60, true, sprite.get());
    const std::size_t ring = g.ringParticles.size();

    // Pick a seed whose first update throws both kinds of spark.
    unsigned seed = 0;
    std::vector<sparkExpectation> expected;
    int next = 0;
    // Seed 0 stands for none found. The condition is tested before the next replay, so when the
    // loop stops on a hit, expected and next still belong to that seed.
    for (unsigned s = 1; s < 2000 && seed == 0; ++s) {
        expected = replayFirstUpdateSparks(s, ring, cx, cy, &next);
        // The start column tells the kinds apart: 305.5 for the first, 300.5 for the second.
        const bool first = std::any_of(expected.begin(), expected.end(),
                                       [&](const sparkExpectation& e) { return e.x == cx + 5; });
        const bool second = std::any_of(expected.begin(), expected.end(),
                                        [&](const sparkExpectation& e) { return e.x == cx; });
        if (first && second) seed = s;
    }
    ASSERT_NE(seed, 0u);

    // The search has used up the stream, so the seed is set again right before the update.
    std::srand(seed);
    g.update();
    EXPECT_EQ(std::rand(), next) << "rand() calls of the update";
    // The loop below indexes both lists, so a wrong count has to end the test here. Both kinds
    // share one list in the order they were thrown, and type is the index in it.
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
    // Skipping two values per ring particle leaves next as the value that follows the rolls. Any
    // spark made, or any roll left out, would put the update at another place in the stream.
    for (std::size_t i = 0; i < 2 * ring; ++i) std::rand();
    const int next = std::rand();
    std::srand(77);
    g.update();  // first update: ring particles draw no rand() of their own
    EXPECT_EQ(std::rand(), next) << "two rolls per ring particle";
    // Radius 100 gives roughly 280 ring particles with effects full; at two rolls each and one hit
    // in 500, about one spark an update would be due if the flag were ignored.
    for (int u = 0; u < 100; ++u) {
        g.update();
        ASSERT_TRUE(g.smokeParticles.empty()) << "update " << u;
    }

    effectsFull = false;
    std::srand(78);
    for (int u = 0; u < 50 && g.smokeParticles.empty(); ++u) g.update();
    EXPECT_FALSE(g.smokeParticles.empty()) << "sparks return once effects are no longer full";
}

// No update runs here, so each particle stays where the test puts it and the rectangles can be
// worked out by hand.
TEST_F(explosionGroupTest, collisionAreaIsTheUnionOfRingParticleRectangles) {
    explosionGroup g(33, 100, 100, 1, 0.1, 30, true, sprite.get());
    ASSERT_GE(g.ringParticles.size(), 2u);
    probe atCentre(104, 104, 1, 1);
    probe farAway(400, 400, 5, 5);
    EXPECT_TRUE(g.overlaps(&atCentre));
    EXPECT_FALSE(g.overlaps(&farAway));

    // Scatter the particles and keep one near the probes' spot.
    for (particle* p : g.ringParticles) {
        p->x = 0;
        p->y = 0;
    }
    // With the 10 by 10 sprite this particle covers 200 to 210 across and 300 to 310 down. Shared
    // edges count as contact: a probe starting at 210 touches, one at 210.5 does not, and one
    // ending at 200, 300 touches the corner.
    particle* last = g.ringParticles.back();
    last->x = 200;
    last->y = 300;
    probe touchingEdge(210, 305, 3, 3);
    probe touchingCorner(197, 297, 3, 3);
    probe justApart(210.5, 305, 3, 3);
    probe notCollidable(205, 305, 3, 3, false);
    EXPECT_TRUE(g.overlaps(&touchingEdge));
    EXPECT_TRUE(g.overlaps(&touchingCorner));
    EXPECT_FALSE(g.overlaps(&justApart));
    EXPECT_FALSE(g.overlaps(&notCollidable));
    // The group itself is still at 100, 100, but its own position plays no part once the particles
    // have left it.
    EXPECT_FALSE(g.overlaps(&atCentre));

    last->alive = false;  // dead but not yet released: still dangerous where it stopped
    EXPECT_TRUE(g.overlaps(&touchingEdge));
}

TEST_F(explosionGroupTest, flashGroupOfTypeThirtyFourNeverCollides) {
    explosionGroup g(34, 100, 100, 1, 0.1, 20, false, sprite.get());
    ASSERT_FALSE(g.ringParticles.empty());
    // The target lies over the point all ring particles start from, and it is tested before each
    // update, so the group is checked before it has moved too.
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
    // All but the last are killed; that single live particle must keep the whole list, dead ones
    // included.
    for (std::size_t i = 0; i + 1 < count; ++i) g.ringParticles[i]->alive = false;
    g.update();
    EXPECT_EQ(g.ringParticles.size(), count);
    EXPECT_TRUE(g.alive);
    for (std::size_t i = 0; i + 1 < count; ++i) EXPECT_FALSE(g.ringParticles[i]->alive);

    g.ringParticles.back()->alive = false;
    probe atCentre(100, 100, 1, 1);
    EXPECT_TRUE(g.overlaps(&atCentre));
    // Death alone changes nothing until an update runs: it empties the list, which ends both the
    // collisions and, with no sparks left, the group.
    g.update();
    EXPECT_TRUE(g.ringParticles.empty());
    EXPECT_FALSE(g.overlaps(&atCentre));
    EXPECT_FALSE(g.alive);
}

TEST_F(explosionGroupTest, groupLivesWhileEitherListHoldsParticles) {
    effectsFull = true;
    explosionGroup g(33, 100, 100, 1, 0.1, 30, true, sprite.get());
    for (particle* p : g.ringParticles) p->alive = false;
    // A dead spark, and one that will live for a while longer than the ring.
    g.smokeParticles.push_back(
        new particle(0, 50, 50, 50, 90, 0.5, 0.1, 0, 40.0, true, true, false, nullptr));
    g.smokeParticles.back()->alive = false;
    // The group deletes what is in its lists, so the test must not. This spark has 40 pixels to go
    // at 0.5 an update at most, so it needs at least 80 updates, well within the limit of 500
    // below.
    g.smokeParticles.push_back(
        new particle(1, 50, 50, 50, 90, 0.5, 0.1, 0, 40.0, true, true, false, nullptr));
    g.update();
    EXPECT_TRUE(g.ringParticles.empty());
    EXPECT_EQ(g.smokeParticles.size(), 2u) << "not released while one spark lives";
    EXPECT_TRUE(g.alive);
    int updates = 0;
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
        // Checked after every update: the group is alive exactly as long as one of its lists holds
        // something.
        ASSERT_EQ(g.alive, !(g.ringParticles.empty() && g.smokeParticles.empty()));
    }
    EXPECT_FALSE(g.alive);
    EXPECT_GT(updates, 60 + 25);  // the last slot waits 60 updates, then rests 25
}

TEST_F(explosionGroupTest, drawsSparksFirstAndRingParticlesOverThem) {
    explosionGroup g(33, 100, 100, 1, 0.1, 20, true, sprite.get());
    ASSERT_FALSE(g.ringParticles.empty());
    // Dead particles are not drawn, so reviving one leaves a single sprite to predict. Its delay
    // is cleared because ring particles are hidden while they wait, and its alpha is fixed because
    // it was random.
    for (particle* p : g.ringParticles) p->alive = false;
    particle* ring = g.ringParticles.front();
    ring->alive = true;
    ring->delay = 0;
    ring->alpha = 99;
    g.smokeParticles.push_back(
        new particle(0, 100, 100, 100, 140, 0.5, 0.1, 0, 40.0, true, true, false, nullptr));
    const int sparkColour = g.smokeParticles.front()->colour;

    bitmapPtr drawn = filledBitmap(200, 200, 0);
    g.draw(drawn.get());

    bitmapPtr expected = filledBitmap(200, 200, 0);
    putpixel(expected.get(), 100, 100, sparkColour);
    set_trans_blender(0, 0, 0, 99);  // in 32 bits only the alpha matters to this blend
    draw_trans_sprite(expected.get(), sprite.get(), 100, 100);
    EXPECT_TRUE(sameBitmaps(drawn.get(), expected.get()));
    // Had the spark been drawn last, this pixel would show its plain colour.
    EXPECT_NE(getpixel(drawn.get(), 100, 100), sparkColour);
}

TEST_F(explosionGroupTest, deletingOrDestroyingAGroupDeletesItsParticles) {
    // AddressSanitizer's leak check covers the particles; the count covers the group.
    auto* early = new explosionGroup(33, 320, 240, 1, 0.1, 150, true, sprite.get());
    // Updates go on until a spark appears, so that both lists hold particles when the group is
    // deleted.
    for (int u = 0; u < 120 && early->smokeParticles.empty(); ++u) early->update();
    EXPECT_FALSE(early->ringParticles.empty());
    EXPECT_FALSE(early->smokeParticles.empty());
    delete early;

    // The counter runs on across groups, so only the difference counts. The group is held as an
    // object pointer, so destroy() has to reach the derived destructor, and g must not be used
    // after it.
    const int before = counted<explosionGroup>::deletions();
    object* g = new counted<explosionGroup>(32, 100, 100, 1, 0.1, 50, true, sprite.get());
    for (int u = 0; u < 30; ++u) g->update();
    g->destroy();
    EXPECT_EQ(counted<explosionGroup>::deletions(), before + 1);
}

}  // namespace
