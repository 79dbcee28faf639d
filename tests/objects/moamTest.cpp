// The MOAM's climb, wait and flight, and the silo door's frame-by-frame animation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "objectTestSupport.h"
#include "objects/moam.h"
#include "objects/moamBase.h"

namespace {

// Follows the MOAM through its three stages: a slow climb from under the silo, a wait on the pad
// once ready is set, and the flight that starts when a test sets launched. Both moving stages end
// within five pixels of their target height, first 423 and then 100. The door tests further down
// use a fixture of their own and drive an object that shares no state with the MOAM.
class moamTest : public ::testing::Test {
protected:
    bitmapPtr sprite = filledBitmap(30, 20, makecol(90, 90, 250));

    // Runs the climb; returns the number of updates it took.
    int climb(moam& m) {
        // The cap ends the loop if ready is not reached, so a broken climb fails the test instead
        // of hanging it.
        int updates = 0;
        while (!m.ready && updates < 10000) {
            m.update();
            ++updates;
        }
        return updates;
    }
};

TEST_F(moamTest, alwaysStartsUnderTheSiloWhateverItIsAskedFor) {
    struct c {
        double x, y;
    };
    // None of these places may show up in the result, not even the ones off the screen. The second
    // is the real starting place and serves as the plain case.
    for (const c k : {c{0, 0}, c{305, 460}, c{-50.5, 999}, c{639, 1}}) {
        moam m(8, k.x, k.y, sprite.get());
        EXPECT_EQ(m.x, 305.0);
        EXPECT_EQ(m.y, 460.0);
        EXPECT_EQ(m.type, 8);
        EXPECT_EQ(m.targetY, 423.0);
        EXPECT_EQ(m.topSpeed, 0.1);
        EXPECT_EQ(m.acceleration, 0.02);
        EXPECT_EQ(m.speed, 0.0);
        EXPECT_EQ(m.width, 30.0);
        EXPECT_EQ(m.height, 20.0);
        EXPECT_EQ(m.points, 0);
        EXPECT_FALSE(m.ready);
        EXPECT_FALSE(m.launched);
        EXPECT_FALSE(m.collidable);
        EXPECT_TRUE(m.alive);
    }
}

TEST_F(moamTest, climbsSlowlyToThePadThenSwitchesToTheFlightProfile) {
    moam m(8, 0, 0, sprite.get());
    double previousY = m.y;
    int updates = 0;
    while (!m.ready && updates < 10000) {
        m.update();
        ++updates;
        EXPECT_EQ(m.x, 305.0);
        // The bound leaves room for one step of 0.02 above the top speed, because the ramp may
        // pass its top by up to one step when sums of 0.02 fall just short of 0.1.
        EXPECT_LE(previousY - m.y, 0.1 + 0.02 + 1e-12) << "at most 0.1 pixel per update";
        // 428 is the target height 423 plus the five pixels of arrival distance, so ready must
        // come on exactly that update.
        EXPECT_EQ(m.ready, m.y <= 428.0) << "update " << updates;
        if (!m.ready) {
            EXPECT_FALSE(m.collidable);
        }
        previousY = m.y;
    }
    ASSERT_TRUE(m.ready);
    // At a steady 0.1 the way takes 320 updates. At 0.12, which the check in the loop lets pass,
    // it would take about 267, so this also rules out a climb at that speed.
    EXPECT_GT(updates, 300);  // 32 pixels at 0.1 per update
    EXPECT_EQ(m.targetY, 100.0);
    EXPECT_EQ(m.topSpeed, 5.0);
    // One step of the new acceleration, counted from zero: the climbing speed is dropped at the
    // pad. If it were kept, the speed would be about 0.15 here.
    EXPECT_EQ(m.speed, 0.05) << "the arrival update already accelerates";
    EXPECT_EQ(m.acceleration, 0.05);
    EXPECT_TRUE(m.collidable);
    EXPECT_TRUE(m.alive);
}

TEST_F(moamTest, readyButNotLaunchedWaitsWithoutMovingOrAccelerating) {
    moam m(8, 0, 0, sprite.get());
    climb(m);
    const double y = m.y, speed = m.speed;
    // The speed of 0.05 left from the arrival must neither move the MOAM nor grow while launched
    // is false.
    for (int u = 0; u < 500; ++u) m.update();
    EXPECT_EQ(m.y, y);
    EXPECT_EQ(m.speed, speed);
    EXPECT_TRUE(m.alive);
}

TEST_F(moamTest, launchedFliesUpAcceleratingAndFinishesAtHeightOneHundredAndFive) {
    moam m(8, 0, 0, sprite.get());
    climb(m);
    // Set by hand after the climb, since the MOAM does not launch itself.
    m.launched = true;
    double previousY = m.y;
    double previousSpeed = m.speed;
    int updates = 0;
    while (m.alive && updates < 10000) {
        m.update();
        ++updates;
        EXPECT_NEAR(previousY - m.y, previousSpeed, 1e-9) << "moves by the speed it had";
        EXPECT_LE(m.speed, 5.0 + 0.05 + 1e-9);
        // The target height 100 plus five pixels. Steps of about 5 pixels cannot jump over the 10
        // pixels around the target.
        EXPECT_EQ(m.alive, m.y > 105.0) << "update " << updates;
        EXPECT_EQ(m.x, 305.0);
        previousY = m.y;
        previousSpeed = m.speed;
    }
    EXPECT_FALSE(m.alive);
    // Speeding up to 5 by steps of 0.05 takes about 250 pixels, and the flight is about 323 long,
    // so full speed is reached before the end.
    EXPECT_GE(m.speed, 5.0);
    EXPECT_TRUE(m.launched);
}

TEST_F(moamTest, drawsItsSpriteWhileAlive) {
    bitmapPtr target = filledBitmap(640, 480, 0);
    moam m(8, 0, 0, sprite.get());
    m.draw(target.get());
    // The 30 x 20 sprite covers columns 305 to 334 and rows 460 to 479. Its last row is the last
    // one of the 480-line target, so nothing is clipped and the full 600 pixels are counted.
    EXPECT_EQ(getpixel(target.get(), 305, 460), makecol(90, 90, 250));
    EXPECT_EQ(getpixel(target.get(), 334, 479), makecol(90, 90, 250));
    EXPECT_EQ(countChanged(target.get(), 0), 30 * 20);
    clear_to_color(target.get(), 0);
    m.x = 10.9;  // the game never moves it sideways; here it checks the truncation
    m.y = 20.99;
    m.draw(target.get());
    EXPECT_EQ(getpixel(target.get(), 10, 20), makecol(90, 90, 250));
    EXPECT_EQ(getpixel(target.get(), 9, 20), 0);
    EXPECT_EQ(getpixel(target.get(), 10, 19), 0);
    EXPECT_EQ(countChanged(target.get(), 0), 30 * 20);
    clear_to_color(target.get(), 0);
    m.alive = false;
    m.draw(target.get());
    EXPECT_EQ(countChanged(target.get(), 0), 0);
}

TEST_F(moamTest, destroyDeletesItself) {
    const int before = counted<moam>::deletions();
    object* m = new counted<moam>(8, 0, 0, sprite.get());
    m->destroy();
    EXPECT_EQ(counted<moam>::deletions(), before + 1);
}

// Gives the door tests six frames. The first is 40 x 16 and the rest are 20 x 8, which shows
// whether a size came from the first frame or from the one being drawn.
class moamBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) {
            owned.push_back(filledBitmap(i == 0 ? 40 : 20, i == 0 ? 16 : 8, frameColour(i)));
            // Growing the owning vector moves the smart pointers but not the bitmaps, so the plain
            // pointers collected here stay valid.
            frames.push_back(owned.back().get());
        }
    }
    // Each frame gets its own colour, so a single pixel tells which one was drawn; frame 2 is
    // makecol(90, 140, 14).
    static int frameColour(int i) { return makecol(10 + 40 * i, 200 - 30 * i, 7 * i); }

    std::vector<bitmapPtr> owned;
    std::vector<BITMAP*> frames;
};

TEST_F(moamBaseTest, constructorCopiesFramesAndTakesSizeFromTheFirst) {
    moamBase b(10, 290.5, 440.75, frames);
    frames.clear();  // the silo keeps its own copy of the list
    ASSERT_EQ(b.frames.size(), 6u);
    // The list is copied but the bitmaps are shared, so they must live as long as the silo does.
    EXPECT_EQ(b.frames[5], owned[5].get());
    EXPECT_EQ(b.type, 10);
    EXPECT_EQ(b.x, 290.5);
    EXPECT_EQ(b.y, 440.75);
    EXPECT_EQ(b.width, 40.0);
    EXPECT_EQ(b.height, 16.0);
    EXPECT_EQ(b.tick, 0);
    EXPECT_EQ(b.frameIndex, 0u);
    EXPECT_FALSE(b.open);
    EXPECT_EQ(b.points, 0);
}

TEST_F(moamBaseTest, doorMovesOneFrameEveryThirtyOneUpdates) {
    moamBase b(10, 0, 0, frames);
    b.command(0);
    EXPECT_TRUE(b.open) << "open for the game at once";
    for (int u = 1; u <= 200; ++u) {
        b.update();
        // The frame changes on updates 31, 62, 93, 124 and 155: u / 31 is still 0 at update 30 and
        // 1 at 31. From 155 on the minimum holds it at the last frame, index 5.
        ASSERT_EQ(b.frameIndex, static_cast<unsigned>(std::min(5, u / 31))) << "update " << u;
    }
    EXPECT_EQ(b.frameIndex, 5u);

    // Closing runs the other way from wherever the tick counter stands.
    moamBase c(10, 0, 0, frames);
    c.command(0);
    // 155 is 5 * 31, so the tick counter has just finished a round and the closing below starts
    // with a full 31 updates before its first step.
    for (int u = 0; u < 155; ++u) c.update();
    EXPECT_EQ(c.frameIndex, 5u) << "fully open after 155 updates";
    c.command(0);
    for (int u = 1; u <= 200; ++u) {
        c.update();
        ASSERT_EQ(c.frameIndex, static_cast<unsigned>(std::max(0, 5 - u / 31))) << "update " << u;
    }
}

TEST_F(moamBaseTest, closedDoorAtTheFirstFrameStaysThere) {
    moamBase b(10, 0, 0, frames);
    for (int u = 0; u < 100; ++u) b.update();
    EXPECT_EQ(b.frameIndex, 0u);
    // The counter runs on while the door rests, here to 7. The wait before the first step of an
    // opening door therefore depends on when the command comes.
    EXPECT_EQ(b.tick, 100 % 31);
}

TEST_F(moamBaseTest, togglingTwiceBetweenStepsChangesNothing) {
    moamBase plain(10, 0, 0, frames);
    moamBase toggled(10, 0, 0, frames);
    plain.command(0);
    toggled.command(0);
    for (int u = 1; u <= 150; ++u) {
        // This picks updates 10, 41, 72, 103 and 134, all well away from the steps at multiples of
        // 31. The door is set to closing for one update and then back. The direction counts only
        // when a step is due, and a command that restarted the tick counter would make this door
        // fall behind the plain one.
        if (u % 31 == 10) {
            toggled.command(0);
            toggled.update();
            toggled.command(0);
        } else {
            toggled.update();
        }
        plain.update();
        ASSERT_EQ(toggled.frameIndex, plain.frameIndex) << "update " << u;
    }
    EXPECT_TRUE(toggled.open);
}

TEST_F(moamBaseTest, commandsOtherThanZeroDoNothing) {
    for (int code : {1, -1, 2, 99, 12345}) {
        moamBase b(10, 0, 0, frames);
        b.command(code);
        EXPECT_FALSE(b.open) << code;
        // Forty updates are more than the 31 a step needs, so a door that had started to open
        // would already show frame 1.
        for (int u = 0; u < 40; ++u) b.update();
        EXPECT_EQ(b.frameIndex, 0u) << code;
    }
}

TEST_F(moamBaseTest, singleFrameNeverAnimates) {
    moamBase b(10, 0, 0, std::vector<BITMAP*>{frames[0]});
    b.command(0);
    // Time enough for twelve steps, but the first frame is also the last, so the index has nowhere
    // to go.
    for (int u = 0; u < 400; ++u) {
        b.update();
        ASSERT_EQ(b.frameIndex, 0u);
    }
}

TEST_F(moamBaseTest, drawsTheCurrentFrameEvenWhenNotAlive) {
    moamBase b(10, 5.9, 6.9, frames);
    b.alive = false;
    b.command(0);
    // Two full rounds of 31 updates bring up frame 2, whose size differs from the silo's own width
    // and height.
    for (int u = 0; u < 31 * 2; ++u) b.update();
    ASSERT_EQ(b.frameIndex, 2u);
    bitmapPtr target = filledBitmap(80, 40, 0);
    b.draw(target.get());
    EXPECT_EQ(getpixel(target.get(), 5, 6), frameColour(2));
    EXPECT_EQ(getpixel(target.get(), 24, 13), frameColour(2));
    // 160 pixels is the size of the frame itself. Stretching it to the silo's 40 x 16 would change
    // 640.
    EXPECT_EQ(countChanged(target.get(), 0), 20 * 8);
}

TEST_F(moamBaseTest, destroyDoesNothing) {
    moamBase b(10, 0, 0, frames);
    b.destroy();  // the silo lives on the stack here: deleting it would be caught
    EXPECT_TRUE(b.alive);
    EXPECT_EQ(b.frames.size(), 6u);
}

TEST_F(moamBaseTest, emptyFrameListIsHarmless) {
    moamBase b(10, 0, 0, std::vector<BITMAP*>{});
    EXPECT_EQ(b.width, 0.0);
    b.command(0);
    // Three steps fall due in this time. The size of a vector is unsigned, so taking one from an
    // empty list's size wraps to a huge number; a last frame worked out that way would let the
    // index run past the list.
    for (int u = 0; u < 100; ++u) b.update();
    EXPECT_EQ(b.frameIndex, 0u);
    bitmapPtr target = filledBitmap(10, 10, 0);
    b.draw(target.get());
    EXPECT_EQ(countChanged(target.get(), 0), 0);
}

}  // namespace
