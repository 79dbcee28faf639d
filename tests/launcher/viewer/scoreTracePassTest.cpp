// The score along a recording from the fast pass: the lines the pass writes (a line at each
// change, one now and then with none, the last update's at the end), and what the timeline
// makes of them: the score at every update up to the furthest line, and how often it changed.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scoreTrace.h"
#include "scoreTraceWriter.h"

namespace {

struct fill {
    long long update;
    int score;
    bool fromPass;  // extend (the pass's line) or note (the replay watched)
};

struct traceCase {
    const char* what;
    long long last;
    std::vector<fill> fills;
    long long reach;
    int jumps;
    std::vector<std::pair<long long, int>> scores;  // update, score at() gives (-1: not known)
};

void PrintTo(const traceCase& row, std::ostream* out) { *out << row.what; }

class scoreTraceFillTest : public ::testing::TestWithParam<traceCase> {};

TEST_P(scoreTraceFillTest, knowsTheScoreUpToItsFurthestUpdate) {
    const traceCase& row = GetParam();
    scoreTrace trace;
    trace.reset(row.last);
    for (const fill& f : row.fills) {
        if (f.fromPass)
            trace.extend(f.update, f.score);
        else
            trace.note(f.update, f.score);
    }
    EXPECT_EQ(trace.reach(), row.reach);
    EXPECT_EQ(trace.jumps(), row.jumps);
    for (const auto& at : row.scores) EXPECT_EQ(trace.at(at.first), at.second) << "at update " << at.first;
}

INSTANTIATE_TEST_SUITE_P(
    lines, scoreTraceFillTest,
    ::testing::Values(
        traceCase{"nothing yet", 600, {}, 0, 0, {{0, -1}, {600, -1}}},
        // The pass's lines: the score before a line holds back to the line before it.
        traceCase{"a pass's lines fill the seconds between them",
                  1200,
                  {{600, 0, true}, {700, 15, true}, {1199, 30, true}},
                  1199,
                  2,
                  {{0, 0}, {599, 0}, {600, 0}, {659, 0}, {660, 15}, {1139, 15}, {1140, 30}, {1199, 30}, {1200, -1}}},
        traceCase{"a line with no change is no jump",
                  1200,
                  {{600, 0, true}, {1200, 0, true}},
                  1200,
                  0,
                  {{0, 0}, {1200, 0}}},
        // Watched, update after update from the start, the replay extends it too.
        traceCase{"the replay watched extends it update by update",
                  600,
                  {{1, 0, false}, {2, 0, false}, {3, 15, false}, {4, 15, false}},
                  4,
                  1,
                  {{0, 15}, {60, -1}}},
        traceCase{"the replay behind the pass changes nothing",
                  1200,
                  {{900, 45, true}, {1, 99, false}, {2, 99, false}},
                  900,
                  1,
                  {{0, 0}, {899, 0}, {900, 45}, {960, -1}}},
        traceCase{"the replay ahead of the pass goes on from it",
                  1200,
                  {{600, 15, true}, {601, 30, false}, {602, 30, false}, {602, 30, true}, {1000, 45, true}},
                  1000,
                  3,
                  {{599, 0}, {600, 30}, {660, 30}, {1000, 45}}},
        traceCase{"a line past the recording is not kept",
                  600,
                  {{300, 15, true}, {100000, 99, true}},
                  300,
                  1,
                  {{300, 15}, {100000, -1}}}));

// What the pass writes down its pipe for the scores it is given, update by update.
std::vector<std::string> written(const std::vector<int>& scoreAfter) {
    char name[] = "/tmp/scoreTraceXXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    int reader = open(name, O_RDONLY);
    unlink(name);
    {
        scoreTraceWriter out(fd);
        for (std::size_t i = 0; i < scoreAfter.size(); ++i) out.note(static_cast<long long>(i) + 1, scoreAfter[i]);
        out.finish();
    }
    std::string text;
    char chunk[4096];
    for (ssize_t got; (got = read(reader, chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(got));
    close(reader);
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

TEST(scoreTraceWriterTest, sendsEachChangeAMarkNowAndThenAndTheEnd) {
    // 1500 updates: 15 points at update 100, a tally counting up at 1000 to 1002.
    std::vector<int> scores(1500, 0);
    for (std::size_t i = 99; i < scores.size(); ++i) scores[i] = 15;
    for (std::size_t i = 999; i < scores.size(); ++i) scores[i] = i == 999 ? 16 : i == 1000 ? 17 : 18;
    EXPECT_EQ(written(scores),
              (std::vector<std::string>{"100 15", "700 15", "1000 16", "1001 17", "1002 18", "1500 18"}));
}

TEST(scoreTraceWriterTest, aPassWithoutChangesStillSaysHowFarItWent) {
    EXPECT_EQ(written(std::vector<int>(1300, 0)), (std::vector<std::string>{"600 0", "1200 0", "1300 0"}));
    EXPECT_EQ(written(std::vector<int>(1200, 0)), (std::vector<std::string>{"600 0", "1200 0"}));
}

// The lines, read as the viewer reads them, give the score a replay has at every update.
TEST(scoreTraceWriterTest, itsLinesGiveTheTraceTheScoreAtEveryUpdate) {
    std::vector<int> scores(2000, 0);
    for (std::size_t i = 0; i < scores.size(); ++i) scores[i] = static_cast<int>((i + 1) / 250) * 15;
    scoreTrace trace;
    trace.reset(2000);
    for (const std::string& line : written(scores)) {
        long long update = 0;
        int score = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lld %d", &update, &score), 2) << line;
        trace.extend(update, score);
    }
    EXPECT_EQ(trace.reach(), 2000);
    EXPECT_EQ(trace.jumps(), 8);
    // A sample holds the score of the last update of its second.
    for (long long second = 0; second * scoreTrace::updatesASample < 2000; ++second) {
        long long lastOfIt = std::min<long long>(2000, second * scoreTrace::updatesASample + 59);
        EXPECT_EQ(trace.at(second * scoreTrace::updatesASample), scores[static_cast<std::size_t>(lastOfIt - 1)])
            << "second " << second;
    }
}

}  // namespace
