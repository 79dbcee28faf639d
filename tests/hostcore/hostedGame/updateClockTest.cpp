// The host's clock: callbacks registered through Allegro fire exactly as often as game time
// allows, period changes keep the schedule, removal stops them.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "updateClock.h"

namespace {

int plainCalls = 0;
void plainTick() { ++plainCalls; }
int otherCalls = 0;
void otherTick() { ++otherCalls; }
std::vector<long long> firedAt;
updateClock* clockUnderTest = nullptr;
void stampTick() { firedAt.push_back(clockUnderTest->updates()); }
void paramTick(void* param) { ++*static_cast<int*>(param); }
void selfRemovingTick() {
    ++plainCalls;
    remove_int(selfRemovingTick);
}

class updateClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        plainCalls = otherCalls = 0;
        firedAt.clear();
        ASSERT_TRUE(clock.install());
        clockUnderTest = &clock;
    }
    void TearDown() override { clock.uninstall(); }
    void run(long long updates) {
        for (long long i = 0; i < updates; ++i) clock.advanceUpdate();
    }
    updateClock clock;
};

// Calls after n updates of a period of p ticks: floor(n * ticksPerSecond / 60 / p), computed
// here in whole numbers.
long long expectedCalls(long long updates, long period) {
    return updates * updateClock::ticksPerSecond / (60LL * period);
}

struct span {
    long period;
    long long updates;
};

TEST_F(updateClockTest, FiresExactlyAsOftenAsGameTimeAllowsOverLongSpans) {
    const span spans[] = {
        {1000000, 1},       {1000000, 50},      {1000000, 51},     {1000000, 216000},  // an hour
        {1000000, 2160000},  // ten hours: no drift
        {BPS_TO_TIMER(60), 60},  {BPS_TO_TIMER(60), 36000}, {BPS_TO_TIMER(100), 6000},
        {updateClock::ticksPerSecond, 60 * 60 * 3 + 59},      {1, 60},  {7, 123},
        {19886, 1000001},  // just over a sixtieth of a second
    };
    for (const span& s : spans) {
        clock.uninstall();
        ASSERT_TRUE(clock.install());
        plainCalls = 0;
        ASSERT_EQ(install_int_ex(plainTick, s.period), 0);
        run(s.updates);
        EXPECT_EQ(plainCalls, expectedCalls(s.updates, s.period))
            << "period " << s.period << " over " << s.updates << " updates";
        remove_int(plainTick);
    }
}

TEST_F(updateClockTest, SeesEveryCallbackTheGameRegistersThroughAllegro) {
    install_int_ex(plainTick, 1000000);
    install_int(otherTick, 500);  // milliseconds
    EXPECT_EQ(clock.registered(), 2);
    EXPECT_EQ(clock.periodOf(plainTick), 1000000);
    EXPECT_EQ(clock.periodOf(otherTick), MSEC_TO_TIMER(500));
    EXPECT_EQ(clock.periodOf(stampTick), 0);
    run(60);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(updateClockTest, FiresOnlyWhenTheHostAdvancesTime) {
    install_int_ex(plainTick, 1);
    rest(20);  // real time passes, game time does not
    EXPECT_EQ(plainCalls, 0);
    clock.advanceUpdate();
    EXPECT_EQ(plainCalls, expectedCalls(1, 1));
}

TEST_F(updateClockTest, APeriodChangeKeepsTheScheduleOfTheNextCall) {
    // Every 1000000 ticks: due after 50.3 updates, so first at update 51.
    install_int_ex(stampTick, 1000000);
    run(30);
    install_int_ex(stampTick, 2000000);  // already there: only the period changes
    EXPECT_EQ(clock.registered(), 1);
    run(200);
    // The first call stays at 51; later ones come every 2000000 ticks from it
    // (at 3000000 and 5000000 ticks: updates 151 and 252, past 230 only the first).
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_EQ(firedAt[0], 51);
    EXPECT_EQ(firedAt[1], 151);
}

TEST_F(updateClockTest, RemovalStopsACallbackAndReinstallingStartsAFreshPeriod) {
    install_int_ex(stampTick, 1000000);
    run(60);
    ASSERT_EQ(firedAt.size(), 1u);
    remove_int(stampTick);
    EXPECT_EQ(clock.registered(), 0);
    run(500);
    EXPECT_EQ(firedAt.size(), 1u);
    install_int_ex(stampTick, 1000000);  // at 560 updates: next call one period later
    run(60);
    ASSERT_EQ(firedAt.size(), 2u);
    // 560 updates = 11136356 ticks; plus 1000000 = 12136356, reached in update 611.
    EXPECT_EQ(firedAt[1], 611);
}

TEST_F(updateClockTest, ParamCallbacksAreKeptApartByTheirParameter) {
    int first = 0, second = 0;
    install_param_int_ex(paramTick, &first, 1000000);
    install_param_int_ex(paramTick, &second, 500000);
    EXPECT_EQ(clock.registered(), 2);
    EXPECT_EQ(clock.periodOf(paramTick, &second), 500000);
    run(302);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, 12);
    remove_param_int(paramTick, &first);
    run(302);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, 24);
}

TEST_F(updateClockTest, ACallbackMayRemoveItselfWhileTimeAdvances) {
    install_int_ex(selfRemovingTick, 1);  // would fire 19886 times in one update
    install_int_ex(otherTick, 1);
    clock.advanceUpdate();
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(otherCalls, expectedCalls(1, 1));
    EXPECT_EQ(clock.registered(), 1);
}

TEST_F(updateClockTest, OneClockAtATimeAndTheOldDriverComesBack) {
    TIMER_DRIVER* ours = timer_driver;
    updateClock second;
    EXPECT_FALSE(second.install());
    EXPECT_EQ(timer_driver, ours);
    install_int_ex(plainTick, 1000000);
    clock.uninstall();
    EXPECT_EQ(timer_driver, nullptr);  // there was none under SYSTEM_NONE
    EXPECT_EQ(clock.registered(), 0);
    EXPECT_TRUE(second.install());
    EXPECT_EQ(second.registered(), 0);
    second.uninstall();
}

}  // namespace
