// A replay has gone astray when it ends at another update than its recording, or (for a
// recording with its end line) with another score; the line that says so gives both ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "replayOutcome.h"

namespace {

struct ending {
    const char* what;
    long long recordedUpdates;
    int recordedScore;
    bool cutShort;
    long long updates;
    int score;
    std::string said;  // empty: the replay ended where the recording did
};

// A failing row is named by what it tries.
void PrintTo(const ending& row, std::ostream* out) { *out << row.what; }

class replayOutcomeTest : public ::testing::TestWithParam<ending> {};

TEST_P(replayOutcomeTest, comparesTheReplaysEndWithTheRecordings) {
    const ending& row = GetParam();
    replayReader recording;
    recording.endUpdates = row.recordedUpdates;
    recording.endScore = row.recordedScore;
    recording.cutShort = row.cutShort;
    EXPECT_EQ(replayOutcome::astray(recording, "/r/game.rec", row.updates, row.score), row.said);
}

INSTANTIATE_TEST_SUITE_P(
    cases, replayOutcomeTest,
    ::testing::Values(
        ending{"same", 3600, 1250, false, 3600, 1250, ""},
        ending{"otherScore", 3600, 1250, false, 3600, 1175,
               "/r/game.rec: the replay ended at update 3600 with score 1175, the recording at update 3600 "
               "with score 1250"},
        ending{"endedEarly", 3600, 1250, false, 2900, 1250,
               "/r/game.rec: the replay ended at update 2900 with score 1250, the recording at update 3600 "
               "with score 1250"},
        // Cut short: no score to compare, but the update still must match.
        ending{"cutShortAnyScore", 500, 0, true, 500, 75, ""},
        ending{"cutShortOverEarly", 500, 0, true, 420, 75,
               "/r/game.rec: the replay ended at update 420 with score 75, the recording at update 500 "
               "(cut short)"}),
    [](const ::testing::TestParamInfo<ending>& info) { return std::string(info.param.what); });

}  // namespace
