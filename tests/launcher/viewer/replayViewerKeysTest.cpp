// The keys of a recording watched in a window that a gamepad can give as well: Up and Down
// step through the speeds, Enter pauses and goes on; the number keys still set a speed.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "replayViewer.h"

namespace {

struct speedCase {
    const char* what;
    std::vector<int> keys;  // scancodes, each pressed and let go
    int speed;
    bool paused;
};

TEST(replayViewerKeys, upAndDownStepTheSpeedAndEnterPauses) {
    speedCase cases[] = {
        {"nothing", {}, 1, false},
        {"Up", {KEY_UP}, 2, false},
        {"Up three times", {KEY_UP, KEY_UP, KEY_UP}, 8, false},
        {"no faster than 8", {KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_UP}, 8, false},
        {"Down at 1 stays", {KEY_DOWN}, 1, false},
        {"Up Up Down", {KEY_UP, KEY_UP, KEY_DOWN}, 2, false},
        {"from a number", {KEY_4, KEY_DOWN}, 2, false},
        {"Enter pauses", {KEY_ENTER}, 1, true},
        {"Enter twice goes on", {KEY_ENTER, KEY_ENTER}, 1, false},
        {"keypad Enter", {KEY_ENTER_PAD, KEY_UP}, 2, true},
    };
    for (const speedCase& c : cases) {
        replayViewer viewer;
        viewer.reset();
        long long skip = 0;
        // The number keys and the steps are taken in separate looks, as the frame loop takes
        // them once a frame.
        for (int key : c.keys) {
            replayViewer::keyEvent(key);
            replayViewer::keyEvent(key | 0x80);
            viewer.takeRequests(0, 6000, skip);
            EXPECT_EQ(skip, -1) << c.what << ": no skip asked";
        }
        EXPECT_EQ(viewer.speed(), c.speed) << c.what;
        EXPECT_EQ(viewer.paused(), c.paused) << c.what;
    }
}

TEST(replayViewerKeys, aFreshViewerForgetsWhatWasPressedBefore) {
    replayViewer::keyEvent(KEY_UP);
    replayViewer::keyEvent(KEY_ENTER);
    replayViewer viewer;
    viewer.reset();
    long long skip = 0;
    viewer.takeRequests(0, 6000, skip);
    EXPECT_EQ(viewer.speed(), 1);
    EXPECT_FALSE(viewer.paused());
}

}  // namespace
