// Player missile flights from both turrets with every acceleration the shop sells: each
// one ends, and every flight that used to end still ends on the same update at the same
// point.
#include <gtest/gtest.h>

#include <vector>

#include "objectTestSupport.h"
#include "objects/playerMissle.h"

namespace {

// The player's missiles never get a higher cap than this.
const double topSpeedOfPlayers = 10.0;

struct launchPoint {
    double x, y;
};

// Where the play update creates player missiles: a turret's corner plus (6, 12).
const launchPoint launchPoints[] = {{13 + 6, 360 + 12}, {608 + 6, 360 + 12}};

// The acceleration after `purchases` shop purchases, summed the way the shop sums it.
double accelerationAfter(int purchases) {
    double a = 0.07;
    for (int i = 0; i < purchases; ++i) a += 0.01;
    return a;
}

struct flightEnd {
    int updates;  // 0 when the flight did not end within the limit
    double x, y;
};

// The arrival rule the game had before: only the 5-pixel box around the target counts.
flightEnd boxOnlyFlight(launchPoint from, double tx, double ty, double accel, int limit) {
    double x = from.x, y = from.y, speed = 0.0;
    for (int n = 1; n <= limit; ++n) {
        bool flying = stepToward(x, y, tx, ty, speed);
        if (topSpeedOfPlayers > speed) speed += accel;
        if (!flying) return {n, x, y};
    }
    return {0, x, y};
}

flightEnd missileFlight(BITMAP* sprite, launchPoint from, double tx, double ty, double accel, int limit) {
    playerMissle m(31, from.x, from.y, tx, ty, 0, topSpeedOfPlayers, accel, sprite);
    for (int n = 1; n <= limit; ++n) {
        m.update();
        if (!m.alive) return {n, m.x, m.y};
    }
    return {0, m.x, m.y};
}

// Targets on and next to the rows and columns through both launch points, where steps of
// just over 10 pixels can straddle the arrival box, plus the whole playfield coarsely.
std::vector<std::pair<int, int>> targetsFor(launchPoint from) {
    std::vector<std::pair<int, int>> targets;
    for (int dx = -4; dx <= 4; ++dx)
        for (int ty = 0; ty <= 459; ty += 2) targets.emplace_back(static_cast<int>(from.x) + dx, ty);
    for (int dy = -4; dy <= 4; ++dy)
        for (int tx = 0; tx <= 639; tx += 2) targets.emplace_back(tx, static_cast<int>(from.y) + dy);
    for (int ty = 0; ty <= 459; ty += 23)
        for (int tx = 0; tx <= 639; tx += 29) targets.emplace_back(tx, ty);
    return targets;
}

}  // namespace

TEST(playerFlight, everyFlightEndsAndEarlierArrivalsAreUnchanged) {
    bitmapPtr sprite = filledBitmap(5, 12, makecol(255, 255, 255));
    // From a turret to the farthest corner is about 720 pixels: the speed ramp to 10 takes
    // at most 143 updates, the rest at 10 pixels an update, and an arrival after a crossing
    // one update more.
    const int bound = 143 + 72 + 2;
    int circledBefore = 0;
    for (const launchPoint& from : launchPoints) {
        for (int purchases = 0; purchases <= 14; ++purchases) {
            const double accel = accelerationAfter(purchases);
            for (const auto& t : targetsFor(from)) {
                SCOPED_TRACE(testing::Message() << "from (" << from.x << ", " << from.y << ") to (" << t.first
                                                << ", " << t.second << ") after " << purchases << " purchases");
                flightEnd now = missileFlight(sprite.get(), from, t.first, t.second, accel, bound);
                ASSERT_GT(now.updates, 0) << "the missile never arrived";
                flightEnd before = boxOnlyFlight(from, t.first, t.second, accel, 1000);
                if (before.updates == 0) {
                    ++circledBefore;
                    continue;
                }
                ASSERT_EQ(now.updates, before.updates);
                ASSERT_EQ(now.x, before.x);
                ASSERT_EQ(now.y, before.y);
            }
        }
    }
    // The table must reach the flights that used to circle for ever, or it proves nothing.
    EXPECT_GT(circledBefore, 100);
}

TEST(playerFlight, aCirclingFlightEndsOneStepAfterItsFirstCrossing) {
    bitmapPtr sprite = filledBitmap(5, 12, makecol(255, 255, 255));
    // Straight up at a constant 10.5 pixels an update, from 47.25 below the target: the
    // steps land 5.25 short, then 5.25 past, for ever under the box rule alone.
    playerMissle m(31, 100, 147.25, 100, 100, 0, 10.5, 10.5, sprite.get());
    std::vector<double> ys;
    while (m.alive && ys.size() < 20) {
        m.update();
        ys.push_back(m.y);
    }
    ASSERT_FALSE(m.alive);
    ASSERT_GE(ys.size(), 3u);
    EXPECT_NEAR(ys[ys.size() - 2], 100 - 5.25, 1e-9);  // first crossing: flies on
    EXPECT_NEAR(ys.back(), 100 + 5.25, 1e-9);          // crossing back: arrived
}
