// Explosion groups as they are made: the circle outline, and how the ring particles are
// chosen from the seeded slot rolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "explosionGroupFixture.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/effectsLoad.h"

namespace {

// The walker's callback has no parameter for user data, so the points are gathered in this shared
// list; it must be emptied before each walk.
std::vector<std::pair<int, int>> walked;
void collectPoint(BITMAP*, int x, int y, int) { walked.emplace_back(x, y); }

// The points Allegro's circle walker visits, gathered here independently of the game.
std::vector<std::pair<int, int>> allegroCircle(int x, int y, int r) {
    walked.clear();
    // Null will do for the bitmap because collectPoint ignores it.
    do_circle(nullptr, x, y, r, 0, collectPoint);
    return walked;
}

std::vector<std::pair<int, int>> asPairs(const std::vector<point>& pts) {
    std::vector<std::pair<int, int>> out;
    for (const point& p : pts) out.emplace_back(p.x, p.y);
    return out;
}

// What a ring particle should look like, predicted by replaying the rand() stream.
struct ringExpectation {
    // 15 updates for each slot before it: 0, 15, 30, 45 or 60.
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
    std::srand(seed);
    for (int i = 0; i < 3; ++i) std::rand();
    std::vector<ringExpectation> out;
    for (const auto& p : outline) {
        // Five slots a point, each filled by one roll in four. The roll comes before the check for
        // full effects, so slots 1 to 3 still use up a value when they are skipped, but not the
        // colour and alpha calls of a particle.
        for (int k = 0; k < 5; ++k) {
            const bool chosen = std::rand() % 4 == 3;
            if (!chosen || (full && k >= 1 && k <= 3)) continue;
            // Blue is drawn first, then green, then red. Separate initialisers keep that order;
            // calls placed directly in makecol's arguments could run in any order.
            const int b = std::rand() % 255, g = std::rand() % 255, r = std::rand() % 255;
            // Only a centre on whole numbers can equal an outline point; for 120.5, 90.5 this call
            // is never made.
            if (p.first == cx && p.second == cy) std::rand();
            const int alpha = std::rand() % 100;
            out.push_back({15 * k, p.first, p.second, makecol(r, g, b), alpha});
        }
    }
    if (nextRand) *nextRand = std::rand();
    return out;
}

TEST_F(explosionGroupTest, circleOutlineIsWhatTheCircleWalkerReports) {
    struct c {
        double x, y, r;
        int ix, iy, ir;
    };
    // The last three numbers are what the walker should be given: the fractions are cut off
    // towards zero, so 5.9 becomes 5 and -3.5 becomes -3, not -4.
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
    // The group keeps its fractional centre, as checked above, while its outline is walked around
    // the whole point 200, 150.
    EXPECT_EQ(asPairs(g.outline), allegroCircle(200, 150, 40));
    EXPECT_TRUE(g.smokeParticles.empty());
}

TEST_F(explosionGroupTest, ringParticlesFollowTheSeededSlotRolls) {
    for (bool full : {false, true}) {
        for (unsigned seed : {11u, 400u}) {
            const auto outline = allegroCircle(120, 90, 25);
            int next = 0;
            // The replay sets its own seed and moves the stream on, so the seed is set again
            // below. effectsFull has to be set before the constructor runs, since that is where
            // the slots are filled.
            const auto expected = replayRing(seed, 120.5, 90.5, outline, full, &next);
            effectsFull = full;
            std::srand(seed);
            explosionGroup g(32, 120.5, 90.5, 1.5, 0.25, 25, true, sprite.get());
            // This has to be the first call after the construction; equal values mean that both
            // drew equally often, which the particle checks alone would not show for rolls after
            // the last particle.
            EXPECT_EQ(std::rand(), next) << "rand() calls of the construction";
            ASSERT_EQ(g.ringParticles.size(), expected.size())
                << "seed " << seed << " full " << full;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const particle* p = g.ringParticles[i];
                const ringExpectation& e = expected[i];
                // type counts the particles made, not the slots, so slots left empty leave no
                // gaps.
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
    // Five slots at one in four give 1.25 a point; with effects full two slots remain and give
    // 0.5.
    for (const c& k : {c{false, 1.25, {0, 15, 30, 45, 60}}, c{true, 0.5, {0, 60}}}) {
        effectsFull = k.full;
        std::srand(2718);
        explosionGroup g(33, 320, 240, 1, 0.1, 300, true, sprite.get());
        EXPECT_GT(g.outline.size(), 1650u);
        EXPECT_LT(g.outline.size(), 1750u);
        const double ratio = static_cast<double>(g.ringParticles.size()) / g.outline.size();
        // With about 1700 points the ratio spreads by roughly 0.024 for five slots, so 0.08 leaves
        // more than three times that.
        EXPECT_NEAR(ratio, k.perPoint, 0.08) << "full " << k.full;
        std::vector<int> seen;
        for (const particle* p : g.ringParticles) seen.push_back(p->delay);
        // Sorting first puts equal delays side by side, which unique needs to reduce the list to
        // the distinct ones.
        std::sort(seen.begin(), seen.end());
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen, k.delays);
    }
}

// At radius 0 the outline is the centre alone, so each ring particle starts on its target and gets
// a lifetime instead of a flight.
TEST_F(explosionGroupTest, radiusZeroOnAWholePointMakesStationaryRingParticles) {
    // Find seeds by replaying the slot rolls: one that fills the first slot, one that
    // fills none.
    unsigned filled = 0, empty = 0;
    const std::vector<std::pair<int, int>> single = {{60, 70}};
    // Both seeds turn up quickly: the first slot fills one time in four, and all five stay empty
    // with a chance of 0.75 to the fifth, about 0.24. The first hit of each is kept.
    for (unsigned s = 1; s < 500 && (filled == 0 || empty == 0); ++s) {
        const auto e = replayRing(s, 60, 70, single, false);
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
    // Set only after the construction, because the seed was found with all five slots in use; from
    // here it keeps sparks out.
    effectsFull = true;
    for (int u = 0; u < lifetime; ++u) g.update();
    EXPECT_TRUE(p->alive);
    EXPECT_EQ(p->x, 60);
    EXPECT_EQ(p->y, 70);

    std::srand(empty);
    // effectsFull is still true, but this seed fills no slot either way, so the ring is empty
    // regardless.
    explosionGroup none(33, 60, 70, 1, 0.1, 0, true, sprite.get());
    EXPECT_TRUE(none.ringParticles.empty());
    // An empty group still starts alive; only an update finds both lists empty and ends it.
    EXPECT_TRUE(none.alive);
    none.update();
    EXPECT_FALSE(none.alive) << "nothing to burn: finished on the first update";
}

}  // namespace
