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

}  // namespace
