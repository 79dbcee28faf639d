// The attract demo behind the title is the game its recording holds: the shipped plug-in,
// driven through the demo, reaches the recording's score at the recording's end, plays the
// same game again round after round, and leaves the player's option choices alone.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "attractDemo.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "optionEditor.h"
#include "pluginLibrary.h"

namespace {

const std::string runDir = KORVATH_RUN_DIR;
const std::string pluginPath = runDir + "/games/korvath/korvath.so";

class attractDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game finds its datafile from the run folder, as under the launcher.
        ASSERT_NE(getcwd(startedIn, sizeof startedIn), nullptr);
        ASSERT_EQ(chdir(runDir.c_str()), 0);
        ASSERT_TRUE(clock.install());
        ASSERT_TRUE(mouse.install(false));
        ASSERT_TRUE(library.open(pluginPath)) << library.error;
        IGame* card = library.createGame(1);
        ASSERT_NE(card, nullptr) << library.error;
        name = card->GetName();
        version = card->GetVersion();
        options = card->GetOptions();
        library.destroyGame();
    }
    void TearDown() override {
        library.close();
        mouse.uninstall();
        clock.uninstall();
        if (startedIn[0]) {
            EXPECT_EQ(chdir(startedIn), 0);
        }
    }

    attractDemo::setup demoOf(const std::string& recording) {
        attractDemo::setup how;
        how.library = &library;
        how.clock = &clock;
        how.mouse = &mouse;
        how.recording = recording;
        how.pluginPath = pluginPath;
        how.gameName = name;
        how.gameVersion = version;
        how.options = options;
        return how;
    }

    char startedIn[PATH_MAX] = {};
    updateClock clock;
    hostMouse mouse;
    pluginLibrary library;
    std::string name, version;
    gameOption* options = nullptr;
};

TEST_F(attractDemoTest, reachesTheRecordedScoreAtTheRecordingsEndRoundAfterRound) {
    // The player's choices differ from the recording's, and rand() has moved on since the
    // title was made: neither may change the game the demo shows.
    optionEditor players(options);
    ASSERT_TRUE(players.choose("Particles", "10"));
    ASSERT_TRUE(players.choose("Volume", "OFF"));
    const auto chosen = players.chosen();
    std::srand(12345);
    for (int i = 0; i < 1000; ++i) std::rand();

    attractDemo demo(demoOf(runDir + "/games/korvath/demo.rec"));
    ASSERT_TRUE(demo.start()) << demo.error;
    EXPECT_EQ(optionEditor(options).chosen(), chosen) << "the demo changed the player's choices";
    const long long end = demo.recorded().endUpdates;
    const int endScore = demo.recorded().endScore;
    ASSERT_GT(end, 600);
    ASSERT_GT(endScore, 0) << "a demo that scores nothing shows nothing";

    int halfwayScore = -1;
    for (int round = 0; round < 2; ++round) {
        while (demo.updates() < end) {
            if (demo.updates() == end / 2) {
                if (round == 0) {
                    halfwayScore = demo.score();
                } else {
                    EXPECT_EQ(demo.score(), halfwayScore) << "round 2 plays another game";
                }
            }
            demo.step();
            ASSERT_TRUE(demo.running());
        }
        EXPECT_EQ(demo.score(), endScore) << "round " << round + 1 << " ends elsewhere than its recording";
        std::rand();  // the launcher draws between updates; the next round must not care
        demo.step();
        EXPECT_EQ(demo.rounds(), round + 1);
        EXPECT_EQ(demo.updates(), 0) << "the demo starts from the beginning again";
    }
    demo.stop();
    EXPECT_EQ(library.game(), nullptr) << "the demo's game outlived it";
}

TEST_F(attractDemoTest, aGameMadeFromTheDemosSeedBecomesTheDemosGame) {
    // As the title does it: the game that shows the title is made from the demo's seed,
    // asked for its name and options and given the player's choices, and then taken over by
    // the demo, so that no second game is made.
    attractDemo demo(demoOf(runDir + "/games/korvath/demo.rec"));
    ASSERT_TRUE(demo.ready()) << demo.error;
    std::srand(999);
    IGame* first = library.createGame(demo.seed());
    ASSERT_NE(first, nullptr) << library.error;
    optionEditor players(first->GetOptions());
    ASSERT_TRUE(players.choose("Volume", "OFF"));
    const auto chosen = players.chosen();
    ASSERT_TRUE(demo.adopt(first)) << demo.error;
    EXPECT_EQ(library.game(), first) << "the demo made a game of its own";
    EXPECT_EQ(optionEditor(options).chosen(), chosen) << "the demo changed the player's choices";
    while (demo.updates() < demo.recorded().endUpdates) demo.step();
    EXPECT_EQ(demo.score(), demo.recorded().endScore) << "the adopted game is not the recorded one";
    demo.step();
    EXPECT_EQ(demo.rounds(), 1);
    EXPECT_TRUE(demo.running()) << "the next round makes its own game";
    demo.stop();
    EXPECT_EQ(library.game(), nullptr);
}

TEST_F(attractDemoTest, playsThroughAPauseTheRecordingHolds) {
    // Paused updates are counted: the resume comes at a later update than the pause.
    char folder[] = "/tmp/attractDemoXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string paused = std::string(folder) + "/paused.rec";
    std::FILE* out = std::fopen(paused.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fprintf(out, "gamehost-replay 1\ngame %s\nversion %s\nseed 7\nm 0 320 240 0\np 100\nr 160\nend 300 0\n",
                 name.c_str(), version.c_str());
    std::fclose(out);

    attractDemo demo(demoOf(paused));
    ASSERT_TRUE(demo.start()) << demo.error;
    for (int step = 0; step < 1000 && demo.rounds() == 0; ++step) demo.step();
    EXPECT_EQ(demo.rounds(), 1) << "the demo stalled at update " << demo.updates();
    std::remove(paused.c_str());
    rmdir(folder);
}

TEST_F(attractDemoTest, aRecordingItCannotShowLeavesNoGame) {
    char folder[] = "/tmp/attractDemoXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string other = std::string(folder) + "/other.rec";
    std::FILE* out = std::fopen(other.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs("gamehost-replay 1\ngame Another\nversion 1.0\nseed 7\nend 10 0\n", out);
    std::fclose(out);

    const struct {
        std::string file, says;
    } cases[] = {
        {other, "Another"},
        {std::string(folder) + "/missing.rec", "missing.rec"},
    };
    for (const auto& c : cases) {
        attractDemo demo(demoOf(c.file));
        EXPECT_FALSE(demo.start()) << c.file;
        EXPECT_NE(demo.error.find(c.says), std::string::npos) << demo.error;
        EXPECT_FALSE(demo.running());
        EXPECT_EQ(library.game(), nullptr);
        demo.step();  // harmless without a game
    }
    std::remove(other.c_str());
    rmdir(folder);
}

}  // namespace
