// Ring particles of a blast that go the same way share one trail: the first takes each
// step and the others find where it ended. Every ring particle must still stand where it
// would stand alone, bit for bit, update after update; only particles that leave toward
// the same point at the same speed may share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "explosionGroupFixture.h"
#include "objects/effectsLoad.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/ringTrail.h"

namespace {

std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct blastCase {
    const char* what;
    double x, y, topSpeed, acceleration, radius;
    bool shares;  // whether some of its particles take fewer steps on a trail
};

// Each blast is played with its sparks switched off (the effects list full after it was
// made, so every delay has its particles), beside a copy of each ring particle made alone.
TEST_F(explosionGroupTest, aSharedTrailMovesEveryRingParticleAsItMovesAlone) {
    const blastCase blasts[] = {
        {"a missile's blast, full speed before the first delay ends", 300.5, 200.25, 0.5, 0.2, 40, true},
        {"a flash bomb's wide fast ring", 320, 240, 10.0, 1.0, 300, true},
        {"whole-pixel centre (the outline repeats its axis points)", 100, 100, 1.0, 0.2, 25, true},
        // Still speeding up when the first delay ends: the second delay's particles leave
        // faster than the first's toward the same points, and must not take their steps.
        {"speed still growing through the first delay", 250.75, 180.5, 5.0, 0.2, 30, true},
        {"speed growing through every delay", 200.125, 150.5, 100.0, 0.05, 20, false},
    };
    for (const blastCase& b : blasts) {
        std::srand(3);
        effectsFull = false;
        explosionGroup g(33, b.x, b.y, b.topSpeed, b.acceleration, b.radius, true, nullptr);
        effectsFull = true;
        std::vector<std::unique_ptr<particle>> alone;
        for (const particle* r : g.ringParticles)
            alone.push_back(std::make_unique<particle>(0, b.x, b.y, r->targetX, r->targetY, b.topSpeed,
                                                       b.acceleration, r->delay, 5.0, false, false, true,
                                                       nullptr));
        ASSERT_GT(alone.size(), 20u) << b.what;
        long steps = 0, aloneSteps = 0;
        for (int u = 0; u < 3000 && !g.ringParticles.empty(); ++u) {
            long before = stepsTaken();
            g.update();
            steps += stepsTaken() - before;
            before = stepsTaken();
            for (auto& p : alone) p->update();
            aloneSteps += stepsTaken() - before;
            if (g.ringParticles.empty()) break;
            for (std::size_t i = 0; i < alone.size(); ++i) {
                const particle& r = *g.ringParticles[i];
                ASSERT_EQ(bits(r.x), bits(alone[i]->x)) << b.what << ", particle " << i << ", update " << u;
                ASSERT_EQ(bits(r.y), bits(alone[i]->y)) << b.what << ", particle " << i << ", update " << u;
                ASSERT_EQ(r.alive, alone[i]->alive) << b.what << ", particle " << i << ", update " << u;
                ASSERT_EQ(r.returning, alone[i]->returning) << b.what << ", particle " << i << ", update " << u;
            }
        }
        EXPECT_TRUE(g.ringParticles.empty()) << b.what << ": the ring comes home and is released";
        if (b.shares)
            EXPECT_LT(steps, aloneSteps) << b.what << ": the followers' steps are known";
        else
            EXPECT_EQ(steps, aloneSteps) << b.what << ": no two go the same way";
    }
}

// A trail keeps only the last steps its followers can need: a particle further behind takes
// its own steps, which are the same. Within reach, whichever leads takes each step once.
TEST(ringTrail, aParticleOutOfItsReachTakesItsOwnSteps) {
    struct follow {
        const char* what;
        int lag;       // the lag the trail is made for
        int behind;    // updates by which the second particle follows the first
    };
    const follow cases[] = {
        {"within its reach", 15, 15},
        {"the same update", 0, 0},
        {"further behind than it keeps", 2, 40},
        {"the second leading", 4, -3},
    };
    for (const follow& f : cases) {
        std::vector<double> room(static_cast<std::size_t>(ringTrail::roomFor(f.lag)));
        ringTrail trail(room.data(), f.lag);
        const double startX = 10.5, startY = 20.25, toX = 90, toY = 75, speed = 0.75;
        double x[2] = {startX, startX}, y[2] = {startY, startY};
        double ownX = startX, ownY = startY;  // the second's way, stepped alone
        int taken[2] = {0, 0};
        long computed = 0;
        for (int u = 0; u < 200; ++u) {
            const long before = stepsTaken();
            if (u >= (f.behind < 0 ? -f.behind : 0)) {
                const int n = taken[0]++;
                trail.step(n, x[0], y[0], toX, toY, speed);
            }
            if (u >= (f.behind > 0 ? f.behind : 0)) {
                const int n = taken[1]++;
                const bool far = trail.step(n, x[1], y[1], toX, toY, speed);
                const bool ownFar = stepToward(ownX, ownY, toX, toY, speed);
                --computed;  // the step taken alone
                ASSERT_EQ(far, ownFar) << f.what << ", update " << u;
                ASSERT_EQ(bits(x[1]), bits(ownX)) << f.what << ", update " << u;
                ASSERT_EQ(bits(y[1]), bits(ownY)) << f.what << ", update " << u;
            }
            computed += stepsTaken() - before;
        }
        if (f.behind <= f.lag)
            EXPECT_EQ(computed, 200) << f.what;
        else
            EXPECT_GT(computed, 200) << f.what;
    }
}

}  // namespace
