// Ring particles that go back and forth between two points are moved there without their
// steps being taken again: every position must still be the one the steps give, bit for
// bit, update after update. The steps are counted as stepToward takes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "objects/particle.h"
#include "particleFixture.h"

namespace {

std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A moving particle's way as the game has always taken it: a step toward the target at the
// current speed whenever its wait is over, the rest at the target, every step home, then
// (dead) on stepping about its start; the speed grows after each update while below the top.
struct reference {
    double x, y, startX, startY, targetX, targetY, speed = 0, topSpeed, acceleration;
    int waitCount = 0, delay;
    bool returning = false, alive = true;

    void update() {
        if (!returning) {
            if (waitCount == delay && !stepToward(x, y, targetX, targetY, speed)) {
                returning = true;
                waitCount = 0;
                delay = 25;
            }
        } else if (waitCount == delay && !stepToward(x, y, startX, startY, speed)) {
            alive = false;
        }
        if (waitCount < delay) ++waitCount;
        if (topSpeed > speed) speed = speed + acceleration;
    }
};

struct way {
    const char* what;
    double x, y, targetX, targetY, topSpeed, acceleration;
    int delay;
    bool cycles;  // whether it comes to go back and forth (and so takes fewer steps)
};

TEST(particleCycle, everyPositionIsTheOneItsStepsGive) {
    const way ways[] = {
        {"fast ring particle, home at speed 12", 320, 200, 402.5, 151.25, 12, 1, 0, true},
        {"ring particle overshooting its home by a hair", 100.25, 50.5, 100.75, 200.125, 30, 30, 3, true},
        {"fast particle that never stands exactly where it stood", 10, 10, 500, 10.0000001, 40, 40, 0, false},
        {"slow particle, home inside five pixels", 300, 300, 340, 330, 2.5, 0.5, 7, true},
        {"speed that never stops growing", 50, 60, 70, 80, 1e9, 0.001, 0, false},
    };
    for (const way& w : ways) {
        std::srand(5);
        particle p(0, w.x, w.y, w.targetX, w.targetY, w.topSpeed, w.acceleration, w.delay, 5.0, false,
                   false, true, nullptr);
        reference r{w.x, w.y, w.x, w.y, w.targetX, w.targetY, 0, w.topSpeed, w.acceleration, 0, w.delay};
        const int updates = 600;
        long steps = 0, allSteps = 0;
        for (int u = 0; u < updates; ++u) {
            long before = stepsTaken();
            p.update();
            steps += stepsTaken() - before;
            before = stepsTaken();
            r.update();
            allSteps += stepsTaken() - before;
            ASSERT_EQ(bits(p.x), bits(r.x)) << w.what << ", update " << u;
            ASSERT_EQ(bits(p.y), bits(r.y)) << w.what << ", update " << u;
            ASSERT_EQ(p.alive, r.alive) << w.what << ", update " << u;
            ASSERT_EQ(p.returning, r.returning) << w.what << ", update " << u;
        }
        if (w.cycles)
            EXPECT_LT(steps, allSteps / 2) << w.what << ": its steps back and forth are known";
        else
            EXPECT_EQ(steps, allSteps) << w.what << ": every step is taken";
    }
}

}  // namespace
