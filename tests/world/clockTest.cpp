// The game clock: countdowns on the shared clock-second counter, the tick's registration,
// minutes:seconds values and their printed form, and game time frozen by the shop.
#include <allegro.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "play/timer.h"
#include "screens/window.h"
#include "fixtures/worldFixture.h"
#include "world/pictureCheck.h"
#include "world/tickProbe.h"

namespace {

// Checks countdowns, the registration of the game-time tick, time splitting and printing, and the
// shop's freeze against one shared counter, clockSeconds. The countdown tests call clockTick by
// hand, so seconds pass only when a test says so, and the probe functions tell whether Allegro's
// timer holds the same function. Printing is judged by picture: the timer draws on one strip,
// textout_ex draws the expected string on another, and the two must match. The last fixture runs a
// whole game world through a visit to the shop.
const long clockPeriod = 1000000;  // hardware-timer ticks per clock second

// Counts clock seconds by hand; no real tick may be registered meanwhile.
class ClockTest : public ::testing::Test {
protected:
    // A tick left over from an earlier test would add real seconds to the hand-made ones, so the
    // test stops here if one is found. The counter is global and keeps its value between tests,
    // hence the reset.
    void SetUp() override {
        ASSERT_EQ(tickRegistrations(clockTick), 0) << "a game-time tick was left registered";
        clockSeconds.store(0);
    }
    // Takes the tick off even when a test ends with its clock running; otherwise the next test's
    // SetUp would fail.
    void TearDown() override { remove_int(clockTick); }

    static void tick(int seconds) {
        for (int i = 0; i < seconds; ++i) clockTick();
    }
};

// One countdown to try. Starting from a nonzero counter shows that elapsed time is measured from
// the start value and not from zero.
struct countdownCase {
    int length;
    int startAt;  // the counter's value when the countdown starts
};

// GoogleTest prints a parameter through this operator when a case fails; it has to sit in the
// type's own namespace to be found.
std::ostream& operator<<(std::ostream& out, const countdownCase& c) {
    return out << c.length << " seconds from " << c.startAt;
}

// ClockTest already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class CountdownTest : public ClockTest, public ::testing::WithParamInterface<countdownCase> {};

TEST_P(CountdownTest, ExpiresExactlyWhenItsLengthHasElapsedAndThenGoesNegative) {
    const countdownCase c = GetParam();
    clockSeconds.store(c.startAt);
    timer countdown(c.length);
    EXPECT_EQ(countdown.startTime, c.startAt);
    EXPECT_EQ(countdown.endTime, c.startAt + c.length);
    // Runs three seconds past the end to cover negative remainders. For length 7 from 250, endTime
    // is 257: at e = 7 remaining is 0 and expired turns true, at e = 10 remaining is -3. Length 0
    // is expired at once.
    for (int e = 0; e <= c.length + 3; ++e) {
        SCOPED_TRACE("elapsed " + std::to_string(e));
        EXPECT_EQ(countdown.elapsed(), e);
        EXPECT_EQ(countdown.remaining(), c.length - e);
        EXPECT_EQ(countdown.expired(), e >= c.length);
        // Ticks last, so that the first pass checks the countdown before any time has gone by.
        clockTick();
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, CountdownTest,
                         ::testing::Values(countdownCase{0, 0}, countdownCase{1, 0}, countdownCase{7, 0},
                                           countdownCase{13, 0}, countdownCase{7, 250}, countdownCase{0, 99}));

TEST_F(ClockTest, RemainingKeepsCountingDownLongAfterExpiry) {
    timer countdown(3);
    tick(40);
    EXPECT_EQ(countdown.remaining(), -37);
    EXPECT_EQ(countdown.elapsed(), 40);
    EXPECT_TRUE(countdown.expired());
}

// Two countdowns share the counter without disturbing each other: the first runs from 0 to 5, the
// second from 2 to 7. With the counter at 5 the first has just expired and the second has 2 left.
TEST_F(ClockTest, CountdownsIgnoreTheTickAndOnlyReadTheCounter) {
    timer first(5);
    tick(2);
    timer second(5);
    EXPECT_EQ(tickRegistrations(clockTick), 0) << "a countdown must not register the tick";
    tick(3);
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    EXPECT_EQ(second.remaining(), 2);
}

TEST_F(ClockTest, TheGameClockResetsTheCounterAndRegistersTheTickOnce) {
    clockSeconds.store(50);
    timer oldCountdown(7);  // started before the reset
    // The constructor without a length makes the game clock, which zeroes the counter. It must
    // come after oldCountdown, which keeps its start of 50 and end of 57 and so reads 0 - 50 = -50
    // elapsed and 57 - 0 = 57 remaining.
    timer gameClock;
    EXPECT_EQ(clockSeconds.load(), 0);
    EXPECT_EQ(tickRegistrations(clockTick), 1);
    EXPECT_EQ(tickPeriod(clockTick), clockPeriod);
    // A countdown from before the reset measures against the restarted counter.
    EXPECT_EQ(oldCountdown.elapsed(), -50);
    EXPECT_EQ(oldCountdown.remaining(), 57);
    EXPECT_FALSE(oldCountdown.expired());
    gameClock.setStopped(true);
    EXPECT_EQ(tickRegistrations(clockTick), 0);
}

TEST_F(ClockTest, StoppingAndStartingRegistersAtMostOnceAndKeepsTheCount) {
    timer gameClock;
    // Stopped before the manual ticks, so that the 5 counted below comes from them alone.
    gameClock.setStopped(true);
    tick(5);
    gameClock.setStopped(true);  // stopping a stopped clock does nothing
    EXPECT_EQ(tickRegistrations(clockTick), 0);
    EXPECT_EQ(clockSeconds.load(), 5);

    gameClock.setStopped(false);
    EXPECT_EQ(tickRegistrations(clockTick), 1);
    gameClock.setStopped(false);  // starting a running clock only sets the same period again
    EXPECT_EQ(tickRegistrations(clockTick), 1);
    EXPECT_EQ(tickPeriod(clockTick), clockPeriod);
    EXPECT_EQ(clockSeconds.load(), 5) << "a restart must go on from the frozen value";

    gameClock.setStopped(true);
    EXPECT_EQ(tickRegistrations(clockTick), 0);
    EXPECT_EQ(clockSeconds.load(), 5);
}

TEST_F(ClockTest, ClockTickAddsOneSecondPerCall) {
    clockSeconds.store(-3);
    tick(1);
    EXPECT_EQ(clockSeconds.load(), -2);
    tick(1000);
    EXPECT_EQ(clockSeconds.load(), 998);
}

// Kind 0 gives all the seconds, 1 the seconds within the minute, 2 the whole minutes: 125 gives
// 125, 5 and 2. Minutes don't wrap at an hour, so 6000 gives 100. Other kinds give -1, which is
// also a genuine result for -61 seconds.
struct timeValueCase {
    int kind;
    int seconds;
    int expected;
};

std::ostream& operator<<(std::ostream& out, const timeValueCase& c) {
    return out << "kind " << c.kind << " of " << c.seconds << " seconds";
}

class TimeValueTest : public ::testing::TestWithParam<timeValueCase> {};

TEST_P(TimeValueTest, SplitsSecondsIntoMinutesAndSeconds) {
    const timeValueCase c = GetParam();
    EXPECT_EQ(timer::timeValue(c.kind, c.seconds), c.expected) << "kind " << c.kind << ", seconds " << c.seconds;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TimeValueTest,
    ::testing::Values(timeValueCase{0, 125, 125}, timeValueCase{1, 125, 5}, timeValueCase{2, 125, 2},
                      timeValueCase{0, 0, 0}, timeValueCase{1, 59, 59}, timeValueCase{2, 59, 0},
                      timeValueCase{1, 60, 0}, timeValueCase{2, 60, 1}, timeValueCase{1, 3599, 59},
                      timeValueCase{2, 3599, 59}, timeValueCase{2, 6000, 100},
                      // Negative seconds: remainder with the dividend's sign, quotient toward zero.
                      timeValueCase{0, -61, -61}, timeValueCase{1, -61, -1}, timeValueCase{2, -61, -1},
                      timeValueCase{1, -59, -59}, timeValueCase{2, -59, 0},
                      // Unknown kinds.
                      timeValueCase{3, 125, -1}, timeValueCase{4, 0, -1}, timeValueCase{-1, 125, -1},
                      timeValueCase{100, -5, -1}));

// Draws with drawTime (or drawClock) and with a plain textout_ex of the expected text,
// on the same background, and compares the two pictures.
const int textX = 3, textY = 2;

// The strip must hold the longest text, or clipped parts would escape the comparison. In Allegro's
// default 8x8 font, eleven characters from x = 3 end at x = 90, and the rows run from 2 to 9.
testBitmap blankStrip() { return canvas(160, 12, makecol(0, 0, 0)); }

testBitmap expectedText(const std::string& text, int colour) {
    testBitmap b = blankStrip();
    textout_ex(b.get(), font, text.c_str(), textX, textY, colour, -1);
    return b;
}

struct printedCase {
    int seconds;
    const char* prefix;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const printedCase& c) {
    return out << c.seconds << " seconds, prefix \"" << c.prefix << "\"";
}

class PrintedTimeTest : public ::testing::TestWithParam<printedCase> {};

TEST_P(PrintedTimeTest, PrintsMinutesAndSecondsWithTheirLeadingZeros) {
    const printedCase c = GetParam();
    int colour = makecol(255, 255, 0);
    testBitmap drawn = blankStrip();
    timer::drawTime(c.seconds, textX, textY, colour, drawn.get(), c.prefix);
    testBitmap wanted = expectedText(c.expected, colour);
    // Two blank strips would compare equal, so the expected picture must contain some drawn pixels
    // first.
    ASSERT_GT(pixelsOtherThan(wanted.get(), makecol(0, 0, 0)), 0);
    EXPECT_EQ(firstDifference(drawn.get(), wanted.get()), "")
        << "seconds " << c.seconds << " with prefix \"" << c.prefix << "\" should print \"" << c.expected << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, PrintedTimeTest,
    ::testing::Values(printedCase{0, "", "00:00"}, printedCase{9, "", "00:09"}, printedCase{10, "", "00:10"},
                      printedCase{59, "", "00:59"}, printedCase{60, "", "01:00"}, printedCase{61, "", "01:01"},
                      printedCase{599, "", "09:59"}, printedCase{600, "", "10:00"}, printedCase{609, "", "10:09"},
                      printedCase{3599, "", "59:59"}, printedCase{6000, "", "100:00"},
                      printedCase{6071, "", "101:11"},
                      // A negative part is a single "digit" to the rule: it still gets its zero.
                      printedCase{-5, "", "00:0-5"}, printedCase{-65, "", "0-1:0-5"}));

// Prefixes holding percent signs must come out literally, which fails if the prefix is ever used
// as a format string.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, PrintedTimeTest,
    ::testing::Values(printedCase{65, "Time ", "Time 01:05"}, printedCase{65, "%d", "%d01:05"},
                      printedCase{65, "%s%s%s", "%s%s%s01:05"}, printedCase{65, "100% ", "100% 01:05"},
                      printedCase{600, "%n%d:", "%n%d:10:00"}));

TEST_F(ClockTest, DrawClockShowsGameTimeElapsedOrRemainingByKind) {
    // Starting at 30 keeps the three readings apart: counter 95 is 01:35, elapsed 65 is 01:05, and
    // remaining 130 - 95 = 35 is 00:35.
    clockSeconds.store(30);
    timer countdown(100);
    tick(65);  // the counter is at 95: 65 elapsed, 35 remaining
    int colour = makecol(0, 255, 255);
    const struct {
        int kind;
        const char* expected;
    } cases[] = {{3, ">01:35"}, {4, ">01:05"}, {5, ">00:35"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        testBitmap drawn = blankStrip();
        countdown.drawClock(c.kind, textX, textY, colour, drawn.get(), ">");
        testBitmap wanted = expectedText(c.expected, colour);
        EXPECT_EQ(firstDifference(drawn.get(), wanted.get()), "");
    }
}

TEST_F(ClockTest, DrawClockDrawsNothingForOtherKinds) {
    timer countdown(10);
    tick(3);
    int background = makecol(0, 0, 0);
    // Kinds 0 to 2 mean something to timeValue but not to drawClock, so they belong among the
    // kinds that draw nothing.
    for (int kind : {0, 1, 2, 6, -1, 42}) {
        testBitmap drawn = blankStrip();
        countdown.drawClock(kind, textX, textY, makecol(255, 255, 255), drawn.get(), "T");
        EXPECT_EQ(pixelsOtherThan(drawn.get(), background), 0) << "kind " << kind;
    }
}

// The shop takes the tick away while it is open and gives it back on "Resume"; the game
// time stays where it was across the visit.
class ShopClockTest : public WorldFixture {
protected:
    void baseModeClick(const window* button) {
        int x = static_cast<int>(button->x) + 5, y = static_cast<int>(button->y) + 5;
        setMouse(x, y, 0);  // a reading with the button up first, so the press is new
        world->updateBaseMode();
        setMouse(x, y, 1);
        world->updateBaseMode();
        // The release gets an update of its own, so the world has seen the button up before the
        // helper returns.
        setMouse(x, y, 0);
        world->updateBaseMode();
    }
};

TEST_F(ShopClockTest, TheShopFreezesGameTimeAndResumeRestartsItFromThere) {
    skipIntro();
    tick(3);
    // Seven seconds from skipIntro plus the three above.
    ASSERT_EQ(clockSeconds.load(), 10);
    // The fixture keeps the tick stopped; without this restart the check that the shop removes it
    // would pass for nothing.
    world->gameClock->setStopped(false);  // the game's own running state
    ASSERT_EQ(tickRegistrations(clockTick), 1);

    click(static_cast<int>(world->shopButton->x) + 5, static_cast<int>(world->shopButton->y) + 5, 1);
    ASSERT_TRUE(world->baseMode);
    EXPECT_EQ(tickRegistrations(clockTick), 0) << "the shop must stop the game-time tick";
    EXPECT_EQ(clockSeconds.load(), 10);

    int white = makecol(255, 255, 255);
    testBitmap drawn = blankStrip();
    // Kind 3 prints the shared counter itself, so the frozen 10 must appear as 00:10.
    world->gameClock->drawClock(3, textX, textY, white, drawn.get(), "");
    testBitmap wanted = expectedText("00:10", white);
    EXPECT_EQ(firstDifference(drawn.get(), wanted.get()), "") << "the game time shown in the shop";

    baseModeClick(world->shopWindows[1]);  // "Resume"
    EXPECT_FALSE(world->baseMode);
    EXPECT_EQ(tickRegistrations(clockTick), 1) << "leaving the shop must restart the tick";
    EXPECT_EQ(clockSeconds.load(), 10);
    // One more tick must give 11, showing that time goes on from the frozen value.
    tick(1);
    EXPECT_EQ(clockSeconds.load(), 11);
}

}  // namespace
