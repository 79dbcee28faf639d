// Presses too short for a look once an update still reach the game once: a press and its
// release both between two looks counts as held at the next look, once; a press too old
// (made in a pause, or on a screen) or only a release counts for nothing.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>

#include "keyTaps.h"

namespace {

using ms = std::chrono::milliseconds;

struct tapCase {
    const char* what;
    bool pressed;      // a press of Z was noted (its release too, so key[] says nothing)
    bool onlyRelease;  // only Z's release was noted
    ms lookAfter;      // how long after the press the look comes
    bool forgotten;    // a launcher screen had the keys in between
    bool seen;
};

TEST(keyTaps, aPressBetweenTwoLooksIsSeenOnceWhileFresh) {
    const tapCase cases[] = {
        {"a press seen at the next look", true, false, ms(16), false, true},
        {"a press seen after a busy stretch of a fifth of a second", true, false, ms(200), false, true},
        {"a press just as old as may count", true, false, keyTaps::fresh, false, true},
        {"a press from a pause long over", true, false, ms(1500), false, false},
        {"a press a screen took", true, false, ms(16), true, false},
        {"a release alone", false, true, ms(16), false, false},
        {"nothing pressed", false, false, ms(16), false, false},
    };
    const auto start = keyTaps::clock::now();
    for (const tapCase& c : cases) {
        SCOPED_TRACE(c.what);
        keyTaps::forget();
        if (c.pressed) {
            keyTaps::note(KEY_Z, start);
            keyTaps::note(KEY_Z | 0x80, start + ms(5));
        }
        if (c.onlyRelease) keyTaps::note(KEY_Z | 0x80, start);
        if (c.forgotten) keyTaps::forget();
        EXPECT_EQ(keyTaps::take(KEY_Z, start + c.lookAfter), c.seen);
        // Seen once: the next look finds nothing more.
        EXPECT_FALSE(keyTaps::take(KEY_Z, start + c.lookAfter + ms(16)));
    }
}

TEST(keyTaps, eachKeyKeepsItsOwnPress) {
    const auto start = keyTaps::clock::now();
    keyTaps::forget();
    keyTaps::note(KEY_X, start);
    EXPECT_FALSE(keyTaps::take(KEY_Z, start + ms(16)));
    EXPECT_TRUE(keyTaps::take(KEY_X, start + ms(16)));
    // Codes out of Allegro's range are nobody's.
    keyTaps::note(0, start);
    EXPECT_FALSE(keyTaps::take(0, start + ms(16)));
    EXPECT_FALSE(keyTaps::take(KEY_MAX, start + ms(16)));
    EXPECT_FALSE(keyTaps::take(-1, start + ms(16)));
}

}  // namespace
