// Where the viewer's keys and pointer ask to seek: the moves of one frame add up from where
// the viewer is heading and stay inside the recording; the timeline maps its columns to
// updates and back; the score along it is known only where the replay has been.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "replayViewer.h"
#include "scoreTrace.h"
#include "timelineBar.h"

namespace {

struct keyCase {
    const char* what;
    std::vector<int> presses;  // scancodes, pressed (and released) in this order
    long long heading;
    long long last;
    long long seekTo;  // -1: no seek asked
    bool pausedAfter;
};

void PrintTo(const keyCase& row, std::ostream* out) { *out << row.what; }

class viewerKeysTest : public ::testing::TestWithParam<keyCase> {};

TEST_P(viewerKeysTest, asksForTheSeekThePressesAddUpTo) {
    const keyCase& row = GetParam();
    replayViewer viewer;
    viewer.reset(row.last);
    for (int key : row.presses) {
        replayViewer::keyEvent(key);
        replayViewer::keyEvent(key | 0x80);
    }
    long long seekTo = -2;
    viewer.takeRequests(row.heading, row.last, seekTo);
    EXPECT_EQ(seekTo, row.seekTo);
    EXPECT_EQ(viewer.paused(), row.pausedAfter);
    // Taken once: the next frame asks for nothing.
    viewer.takeRequests(row.heading, row.last, seekTo);
    EXPECT_EQ(seekTo, -1);
}

INSTANTIATE_TEST_SUITE_P(
    cases, viewerKeysTest,
    ::testing::Values(keyCase{"nothing", {}, 500, 9000, -1, false},
                      keyCase{"speedOnly", {KEY_4}, 500, 9000, -1, false},
                      keyCase{"right", {KEY_RIGHT}, 500, 9000, 1100, false},
                      keyCase{"twoRightsInOneFrame", {KEY_RIGHT, KEY_RIGHT}, 500, 9000, 1700, false},
                      keyCase{"rightPastTheEnd", {KEY_RIGHT}, 8800, 9000, 9000, false},
                      keyCase{"left", {KEY_LEFT}, 5000, 9000, 4400, false},
                      keyCase{"leftPastTheStart", {KEY_LEFT}, 300, 9000, 0, false},
                      keyCase{"leftAndRightCancel", {KEY_LEFT, KEY_RIGHT}, 5000, 9000, -1, false},
                      keyCase{"home", {KEY_HOME}, 5000, 9000, 0, false},
                      keyCase{"homeThenRight", {KEY_HOME, KEY_RIGHT}, 5000, 9000, 600, false},
                      keyCase{"end", {KEY_END}, 100, 9000, 8400, false},
                      keyCase{"endBackFromTheLastSeconds", {KEY_END}, 8900, 9000, 8400, false},
                      keyCase{"endOfAShortRecording", {KEY_END}, 100, 400, 0, false},
                      keyCase{"stepOnPauses", {KEY_STOP}, 700, 9000, 701, true},
                      keyCase{"stepBackPauses", {KEY_COMMA}, 700, 9000, 699, true},
                      keyCase{"stepsAddUp", {KEY_STOP, KEY_STOP, KEY_COMMA}, 700, 9000, 701, true},
                      keyCase{"stepBeforeTheStart", {KEY_COMMA}, 0, 9000, 0, true},
                      keyCase{"stepPastTheEnd", {KEY_STOP}, 9000, 9000, 9000, true}),
    [](const ::testing::TestParamInfo<keyCase>& info) { return std::string(info.param.what); });

TEST(timelineBarTest, mapsItsColumnsToTheWholeRecording) {
    timelineBar bar(640);
    const long long last = 72000;
    EXPECT_EQ(bar.updateAt(timelineBar::margin, last), 0);
    EXPECT_EQ(bar.updateAt(0, last), 0);
    EXPECT_EQ(bar.updateAt(640 - 1 - timelineBar::margin, last), last);
    EXPECT_EQ(bar.updateAt(639, last), last);
    EXPECT_EQ(bar.columnOf(0, last), timelineBar::margin);
    EXPECT_EQ(bar.columnOf(last, last), 640 - 1 - timelineBar::margin);
    // Every column seeks to an update drawn in that very column, and columns go on in order.
    long long before = -1;
    for (int x = timelineBar::margin; x < 640 - timelineBar::margin; ++x) {
        long long at = bar.updateAt(x, last);
        EXPECT_EQ(bar.columnOf(at, last), x) << "column " << x;
        EXPECT_GT(at, before) << "column " << x;
        before = at;
    }
    // A recording with no updates at all seeks nowhere but its start.
    EXPECT_EQ(bar.updateAt(320, 0), 0);
}

TEST(timelineBarTest, holdsTheBandUnderTheViewersLines) {
    timelineBar bar(1280);
    EXPECT_TRUE(bar.holds(640, timelineBar::top));
    EXPECT_TRUE(bar.holds(640, timelineBar::top + timelineBar::height - 1));
    EXPECT_FALSE(bar.holds(640, timelineBar::top - 1));
    EXPECT_FALSE(bar.holds(640, timelineBar::top + timelineBar::height));
    EXPECT_TRUE(bar.holds(0, timelineBar::top + 4));
    EXPECT_TRUE(bar.holds(1279, timelineBar::top + 4));
}

TEST(scoreTraceTest, knowsTheScoreOnlyWhereTheReplayHasBeen) {
    scoreTrace trace;
    trace.reset(600);
    EXPECT_EQ(trace.at(0), -1);
    EXPECT_EQ(trace.highest(), 0);
    trace.note(125, 300);
    EXPECT_EQ(trace.at(120), 300);
    EXPECT_EQ(trace.at(179), 300);
    EXPECT_EQ(trace.at(180), -1);
    EXPECT_EQ(trace.at(119), -1);
    trace.note(600, 1500);
    EXPECT_EQ(trace.at(600), 1500);
    EXPECT_EQ(trace.highest(), 1500);
    // Beyond the recording, or before it, nothing is kept or known.
    trace.note(601 + scoreTrace::updatesASample, 99999);
    EXPECT_EQ(trace.highest(), 1500);
    EXPECT_EQ(trace.at(-1), -1);
    EXPECT_EQ(trace.at(100000), -1);
    trace.reset(600);
    EXPECT_EQ(trace.at(600), -1);
    EXPECT_EQ(trace.highest(), 0);
}

mouseState pointerAt(int x, int y, int buttons) {
    mouseState m;
    m.x = x;
    m.y = y;
    m.buttons = buttons;
    return m;
}

TEST(viewerPointerTest, aPressOnTheTimelineAndTheDragAfterItSeek) {
    replayViewer viewer;
    viewer.reset(6270);
    const long long last = 6270;  // ten updates a column at scale 1
    const int onBar = timelineBar::top + 4;
    long long seekTo = -2;
    viewer.pointer(pointerAt(100, 200, 1), 1, last, seekTo);
    EXPECT_EQ(seekTo, -1) << "a press off the timeline is not a seek";
    viewer.pointer(pointerAt(200, onBar, 1), 1, last, seekTo);
    EXPECT_EQ(seekTo, -1) << "nor is the drag of a press that began off it";
    viewer.pointer(pointerAt(200, onBar, 0), 1, last, seekTo);
    EXPECT_EQ(seekTo, -1) << "nor a pointer that only passes over it";
    viewer.pointer(pointerAt(106, onBar, 1), 1, last, seekTo);
    EXPECT_EQ(seekTo, 1000);
    viewer.pointer(pointerAt(106, onBar, 1), 1, last, seekTo);
    EXPECT_EQ(seekTo, -1) << "a button held still asks once";
    viewer.pointer(pointerAt(206, onBar + 200, 1), 1, last, seekTo);
    EXPECT_EQ(seekTo, 2000) << "a drag goes on off the bar";
    viewer.pointer(pointerAt(306, 300, 0), 1, last, seekTo);
    EXPECT_EQ(seekTo, -1) << "until the button is let go";
    // At scale 2 the pointer's game pixels are two screen pixels each, on a bar of 1267
    // columns.
    viewer.pointer(pointerAt(53, onBar / 2, 1), 2, 12670, seekTo);
    EXPECT_EQ(seekTo, 1000);
}

}  // namespace
