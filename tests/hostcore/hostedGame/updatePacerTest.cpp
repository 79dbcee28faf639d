// Live play's pace: after a stall of the launcher (a slow frame, a busy machine) the pacer
// runs at most its bound of updates at once, and the updates past it are given up, so the
// game slows down rather than racing through updates the player never saw.
#include <gtest/gtest.h>
#include <time.h>

#include "updatePacer.h"

namespace {

// Sleeps at least `millis` (the clock may only be later than asked, never earlier).
void stall(long millis) {
    timespec wait{millis / 1000, (millis % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}

struct catchUpCase {
    int bound;
    long stallMillis;  // at least this many updates' worth past the bound, on any machine
};

class updatePacerCatchUp : public ::testing::TestWithParam<catchUpCase> {};

TEST_P(updatePacerCatchUp, RunsNoMoreThanItsBoundAfterAStall) {
    const catchUpCase& c = GetParam();
    updatePacer pacer(c.bound);
    stall(c.stallMillis);
    // Far more than `bound` updates are due by the wall clock; exactly `bound` run.
    EXPECT_EQ(pacer.waitForUpdates(), c.bound);
}

INSTANTIATE_TEST_SUITE_P(updatePacer, updatePacerCatchUp,
                         ::testing::Values(catchUpCase{1, 100}, catchUpCase{5, 250}, catchUpCase{12, 400}));

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The first update is due as soon as the pacer counts, so that the first frame is drawn
// without waiting a tick; the second a sixtieth of a second after the pacer began. A pacer
// that waits sleeps at least its tick, never less: one quick return out of five tries tells
// them apart however loaded the machine is.
TEST(updatePacerStart, theFirstUpdateIsDueAtOnceAndTheNextOneTickLater) {
    bool quick = false;
    for (int attempt = 0; attempt < 5 && !quick; ++attempt) {
        const long long before = monotonicNanos();
        updatePacer pacer;
        EXPECT_EQ(pacer.waitForUpdates(), 1);
        quick = monotonicNanos() - before < 1000000000LL / updatePacer::updatesPerSecond / 2;
        EXPECT_EQ(pacer.waitForUpdates(), 1);
        EXPECT_GE(monotonicNanos() - before, 1000000000LL / updatePacer::updatesPerSecond);
    }
    EXPECT_TRUE(quick) << "the first update waited half a tick or more, five times";
}

// After a stretch run flat out, the pacer gives up the updates the wall clock asked for in
// it: the next wait sleeps until a tick and runs one update, not a catch-up of them.
TEST(updatePacerSkip, skippingToNowForgivesTheStretchBehind) {
    updatePacer pacer(5);
    EXPECT_EQ(pacer.waitForUpdates(), 1);
    stall(250);
    pacer.skipToNow();
    // One, unless the machine held this very thread for ticks between the two calls.
    EXPECT_LT(pacer.waitForUpdates(), 5);
    // Without it the same stall is caught up to the bound.
    updatePacer unskipped(5);
    EXPECT_EQ(unskipped.waitForUpdates(), 1);
    stall(250);
    EXPECT_EQ(unskipped.waitForUpdates(), 5);
}

}  // namespace
