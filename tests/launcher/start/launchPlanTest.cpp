// The kind of run a command line asks for: only a plain start is the player's, with the
// title screen and the remembered choices; scripts, recordings and listings get one game
// (or none) with what they are given, and the seed a recording holds wins over every other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "launchFiles.h"
#include "launchOptions.h"
#include "launchPlan.h"
#include "scratchFolder.h"
#include "typedCommand.h"

namespace {

using kind = allegroSession::kind;

struct planned {
    const char* what;
    std::vector<std::string> args;
    bool forPlay;
    kind display;
    bool remembered;
    int scale;
};

// A failing row is named by what it tries.
void PrintTo(const planned& row, std::ostream* out) { *out << row.what; }

class launchPlanTest : public ::testing::Test {
protected:
    launchPlan planFor(std::vector<std::string> args) {
        options = typedCommand::read(std::move(args));
        files = launchFiles();
        EXPECT_TRUE(files.place(options)) << files.problem;
        return launchPlan(options, files);
    }

    scratchFolder here;
    launchOptions options;
    launchFiles files;
};

class launchPlanCases : public launchPlanTest, public ::testing::WithParamInterface<planned> {};

TEST_P(launchPlanCases, readsTheRunFromTheCommandLine) {
    here.write("old.rec", "a recording");
    launchPlan plan = planFor(GetParam().args);
    EXPECT_EQ(plan.forPlay, GetParam().forPlay);
    EXPECT_EQ(plan.display, GetParam().display);
    EXPECT_EQ(plan.remembered, GetParam().remembered);
    EXPECT_EQ(plan.scale, GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    cases, launchPlanCases,
    ::testing::Values(
        // The player's start: the largest window that fits, unless remembered otherwise.
        planned{"plainStart", {}, true, kind::window, true, 0},
        planned{"askedScale", {"--scale", "3"}, true, kind::window, true, 3},
        planned{"noTitle", {"--no-title"}, false, kind::window, true, 1},
        planned{"frames", {"--frames", "10"}, false, kind::window, true, 1},
        planned{"recording", {"--record", "new.rec"}, false, kind::window, true, 1},
        // A recording plays with its own choices, in a window the player's mouse stays out of.
        planned{"replay", {"--replay", "old.rec"}, false, kind::replayWindow, false, 1},
        planned{"replayScaled", {"--replay", "old.rec", "--scale", "2"}, false, kind::replayWindow, false, 2},
        planned{"headless", {"--headless"}, false, kind::headless, false, 1},
        planned{"headlessReplay", {"--headless", "--replay", "old.rec"}, false, kind::headless, false, 1},
        // A high score watched again is a replay of its recording.
        planned{"watch", {"--watch", "1"}, false, kind::replayWindow, false, 1},
        planned{"headlessWatch", {"--headless", "--watch", "3"}, false, kind::headless, false, 1},
        // The listings show what the player's next game would get, without a display.
        planned{"listOptions", {"--list-options"}, false, kind::headless, true, 1},
        planned{"listScores", {"--scores"}, false, kind::headless, true, 1}),
    [](const ::testing::TestParamInfo<planned>& info) { return std::string(info.param.what); });

TEST_F(launchPlanTest, theSeedIsTheRecordingsThenTheCommandLinesThenTheClocks) {
    replayHeader recording;
    recording.seed = 4242;
    launchPlan seeded = planFor({"--seed", "17"});
    EXPECT_EQ(seeded.seed(&recording, 99), 4242u);
    EXPECT_EQ(seeded.seed(nullptr, 99), 17u);
    launchPlan unseeded = planFor({});
    EXPECT_EQ(unseeded.seed(&recording, 99), 4242u);
    EXPECT_EQ(unseeded.seed(nullptr, 99), 99u);
}

TEST_F(launchPlanTest, aSeedOfNoughtIsASeedAsGiven) {
    // 0 is a seed like any other: it must not read as "none given" and fall back to the clock.
    EXPECT_EQ(planFor({"--seed", "0"}).seed(nullptr, 12345), 0u);
}

}  // namespace
