// A recording kept in memory is, byte for byte, the file the same game would have written:
// a program may decide after the game whether to keep it, without playing it again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "mathsFingerprint.h"
#include "replayWriter.h"

namespace {

replayHeader header() {
    replayHeader h;
    h.gameName = "Korvath";
    h.gameVersion = "1.0";
    h.seed = 42;
    h.options = {{"Particles", "2000"}, {"Volume", "MID"}};
    return h;
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a game does to its writer, from the first update to the end line; `finished` is
// what finish() is expected to answer.
struct gameCase {
    const char* name;
    std::function<void(replayWriter&)> play;
    long long updates;
    bool finished;
};

void clicksAndPauses(replayWriter& w) {
    for (long long u = 0; u < 400; ++u) {
        if (u == 100) w.pause(u);
        if (u == 130) w.resume(u);
        w.mouse(u, {static_cast<int>(u / 40) * 13, 200, u % 90 == 0 ? 1 : 0});
        w.updated(u + 1);
    }
}

// The pointer moving every update: runs of motions, some longer than a line holds.
void longRuns(replayWriter& w) {
    for (long long u = 0; u < 3000; ++u) {
        w.mouse(u, {static_cast<int>(300 + (u * 7) % 31 - 15), static_cast<int>(240 + (u * 3) % 11), 0});
        w.updated(u + 1);
    }
}

// Far more than the writer's buffer holds between two flushes of game time.
void moreThanABuffer(replayWriter& w) {
    for (long long u = 0; u < 50; ++u) {
        for (int k = 0; k < 400; ++k) w.mouse(u * 1000 + k * 2, {k * 1000 + static_cast<int>(u), k, k % 3});
        w.updated(u * 1000 + 999);
    }
}

// A game longer than a recording holds stops without its end line, in memory as on disk.
void pastTheLongest(replayWriter& w) {
    w.mouse(0, {1, 1, 0});
    w.mouse(replayHeader::maxUpdates - 1, {2, 2, 1});
    w.mouse(replayHeader::maxUpdates + 5, {3, 3, 0});
}

const gameCase games[] = {
    {"clicksAndPauses", clicksAndPauses, 400, true},
    {"longRuns", longRuns, 3000, true},
    {"moreThanABuffer", moreThanABuffer, 50000, true},
    {"pastTheLongest", pastTheLongest, replayHeader::maxUpdates + 10, false},
    {"noInputAtAll", [](replayWriter&) {}, 0, true},
};

void PrintTo(const gameCase& c, std::ostream* out) { *out << c.name; }

class replayWriterMemoryTest : public ::testing::TestWithParam<gameCase> {};

TEST_P(replayWriterMemoryTest, HoldsTheBytesTheFileWouldHold) {
    const gameCase& c = GetParam();
    std::string path = ::testing::TempDir() + "replayWriterMemoryTest-" + c.name + "-" + std::to_string(getpid()) + ".rec";
    std::remove(path.c_str());
    {
        replayWriter onDisk;
        ASSERT_TRUE(onDisk.open(path, header(), false)) << onDisk.error;
        c.play(onDisk);
        EXPECT_EQ(onDisk.finish(c.updates, 1234), c.finished) << onDisk.error;
    }
    replayWriter inMemory;
    ASSERT_TRUE(inMemory.openInMemory(header())) << inMemory.error;
    EXPECT_TRUE(inMemory.isOpen());
    c.play(inMemory);
    EXPECT_EQ(inMemory.finish(c.updates, 1234), c.finished) << inMemory.error;
    EXPECT_FALSE(inMemory.isOpen());
    std::string file = contentsOf(path);
    ASSERT_GT(file.size(), 60u);
    EXPECT_EQ(inMemory.text(), file);
    EXPECT_EQ(inMemory.path(), "");
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(games, replayWriterMemoryTest, ::testing::ValuesIn(games),
                         [](const ::testing::TestParamInfo<gameCase>& info) { return std::string(info.param.name); });

// What is flushed is there to read while the game goes on; the rest follows at the next flush.
TEST(replayWriterMemoryHeaderTest, HoldsTheHeaderAtOnceAndMoreEverySecond) {
    replayWriter w;
    ASSERT_TRUE(w.openInMemory(header())) << w.error;
    const std::string head = "gamehost-replay 2\ngame Korvath\nversion 1.0\nseed 42\nmaths " + mathsFingerprint::here() +
                             "\noption Particles=2000\noption Volume=MID\n";
    EXPECT_EQ(w.text(), head);
    w.mouse(0, {5, 6, 0});
    w.updated(1);
    EXPECT_EQ(w.text(), head);
    w.updated(60);
    EXPECT_EQ(w.text(), head + "m 0 5 6 0\n");
    ASSERT_TRUE(w.finish(61, 7));
    EXPECT_EQ(w.text(), head + "m 0 5 6 0\nend 61 7\n");
}

// A header the reader would not read back as written is refused in memory too.
TEST(replayWriterMemoryHeaderTest, RefusesAHeaderARecordingCannotHold) {
    replayHeader bad = header();
    bad.options.push_back({"Two=Names", "x"});
    replayWriter w;
    EXPECT_FALSE(w.openInMemory(bad));
    EXPECT_FALSE(w.isOpen());
    EXPECT_NE(w.error.find("Two=Names"), std::string::npos) << w.error;
    EXPECT_EQ(w.text(), "");
}

}  // namespace
