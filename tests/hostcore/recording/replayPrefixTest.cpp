// A recording taken over at some update: its input before that update, copied into a new
// writer, and the rest of the game played into the same writer, make the very recording the
// game wrote, byte for byte, wherever the cut falls (in a run of small motions, in a pause,
// on a click, at either end); and the recording read is left where a replay there leaves it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "replayPrefix.h"
#include "replayReader.h"
#include "replayWriter.h"

namespace {

const long long updates = 400;

// What the game did before update `u`: paused from 120 to 180 (the mouse still read every
// update), then moving in small steps (a run of motions), jumps and clicks.
void play(replayWriter& writer, long long u) {
    if (u == 120) writer.pause(u);
    if (u == 180) writer.resume(u);
    mouseState m;
    m.x = u < 50 ? 320 : u < 250 ? 100 + static_cast<int>(u % 90) : 600 - static_cast<int>(u);
    m.y = u < 300 ? 240 : 40 + static_cast<int>(u % 7) * 30;
    m.buttons = (u >= 60 && u < 63) || u == 301 ? 1 : u == 330 ? 2 : 0;
    writer.mouse(u, m);
    writer.updated(u + 1);
}

replayHeader header() {
    replayHeader h;
    h.gameName = "Korvath";
    h.gameVersion = "1.0";
    h.seed = 7;
    h.options = {{"Volume", "MID"}};
    return h;
}

class replayPrefixTest : public ::testing::TestWithParam<long long> {
protected:
    void SetUp() override {
        replayWriter original;
        ASSERT_TRUE(original.openInMemory(header()));
        for (long long u = 0; u < updates; ++u) play(original, u);
        ASSERT_TRUE(original.finish(updates, 1234));
        whole = original.text();
        file = ::testing::TempDir() + "replayPrefixTest-" + std::to_string(getpid()) + ".rec";
        std::ofstream(file) << whole;
        ASSERT_TRUE(recording.load(file)) << recording.error;
    }
    void TearDown() override { std::remove(file.c_str()); }
    std::string whole, file;
    replayReader recording;
};

TEST_P(replayPrefixTest, theCopyAndTheRestMakeTheRecordingTheGameWrote) {
    long long at = GetParam();
    // The replay got to `at` first, as a viewer does before the player takes over.
    replayReader::event e;
    for (long long u = 0; u < updates; ++u) recording.next(u, e);
    replayWriter taken;
    ASSERT_TRUE(taken.openInMemory(header()));
    replayPrefix::copy(recording, at, taken);
    // Left as a replay at `at` leaves it: the next event is due at `at` or later.
    long long next = recording.nextUpdate();
    EXPECT_TRUE(next == -1 || next >= at) << "next event at " << next;
    for (long long u = at; u < updates; ++u) play(taken, u);
    ASSERT_TRUE(taken.finish(updates, 1234));
    EXPECT_EQ(taken.text(), whole);
}

INSTANTIATE_TEST_SUITE_P(cuts, replayPrefixTest, ::testing::Values(0, 1, 50, 61, 75, 121, 150, 180, 181, 301, 399, 400),
                         [](const ::testing::TestParamInfo<long long>& info) {
                             return "at" + std::to_string(info.param);
                         });

}  // namespace
