// A game's options are set in the order the run means them: a recording's choices, then the
// player's remembered ones, then --set, each later one winning; a choice the game does not
// have ends the run, as a failure for a recording and as a bad command line for --set.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gameChoices.h"
#include "launchOptions.h"
#include "launcherSettings.h"
#include "scratchFolder.h"
#include "typedCommand.h"

namespace {

class gameChoicesTest : public ::testing::Test {
protected:
    // Fresh every test: the choices are written into the game's own table.
    gameOption table[3] = {{"Volume", "Volume", "Low|Medium|High", 0},
                           {"Speed", "Game speed", "Slow|Fast", 0},
                           {nullptr, nullptr, nullptr, 0}};

    replayHeader recording(std::vector<std::pair<std::string, std::string>> options) {
        replayHeader header;
        header.gameName = "Korvath";
        header.options = std::move(options);
        return header;
    }

    scratchFolder here;
};

// Each row: which layers are there and the choice of Volume that wins.
struct layered {
    const char* what;
    const char* recorded;    // null: no recording
    const char* remembered;  // null: nothing remembered
    const char* typed;       // null: no --set
    const char* wins;
};

// A failing row is named by what it tries.
void PrintTo(const layered& row, std::ostream* out) { *out << row.what; }

class gameChoicesOrderTest : public gameChoicesTest, public ::testing::WithParamInterface<layered> {};

TEST_P(gameChoicesOrderTest, eachLaterLayerWins) {
    const layered& row = GetParam();
    replayHeader recorded = recording({{"Volume", row.recorded ? row.recorded : ""}});
    here.write("gamehost.cfg", std::string("[Korvath]\nVolume = ") + (row.remembered ? row.remembered : "") + "\n");
    launcherSettings settings(here / "gamehost.cfg");
    ASSERT_TRUE(settings.load()) << settings.warning;
    std::vector<std::string> args;
    if (row.typed) args = {"--set", std::string("volume=") + row.typed};
    gameChoices choices(table);
    ASSERT_TRUE(choices.apply(row.recorded ? &recorded : nullptr, "old.rec", row.remembered ? &settings : nullptr,
                              "Korvath", typedCommand::read(args)))
        << choices.problem;
    EXPECT_TRUE(choices.warnings.empty());
    EXPECT_EQ(choices.chosen(), (gameChoices::choiceList{{"Volume", row.wins}, {"Speed", "Slow"}}));
}

INSTANTIATE_TEST_SUITE_P(
    cases, gameChoicesOrderTest,
    ::testing::Values(layered{"nothing", nullptr, nullptr, nullptr, "Low"},
                      layered{"recordingAlone", "Medium", nullptr, nullptr, "Medium"},
                      layered{"rememberedAlone", nullptr, "High", nullptr, "High"},
                      layered{"typedAlone", nullptr, nullptr, "medium", "Medium"},
                      layered{"rememberedOverRecording", "Medium", "High", nullptr, "High"},
                      layered{"typedOverRemembered", nullptr, "High", "Low", "Low"},
                      layered{"typedOverAll", "High", "Medium", "low", "Low"}),
    [](const ::testing::TestParamInfo<layered>& info) { return std::string(info.param.what); });

TEST_F(gameChoicesTest, aRecordingOfAnotherTableFailsNamingTheFile) {
    replayHeader recorded = recording({{"Volume", "High"}, {"Gravity", "On"}});
    gameChoices choices(table);
    EXPECT_FALSE(choices.apply(&recorded, "/games/old.rec", nullptr, "Korvath", typedCommand::read({})));
    EXPECT_EQ(choices.failStatus, 1);
    EXPECT_EQ(choices.problem.rfind("/games/old.rec: ", 0), 0u) << choices.problem;
    EXPECT_NE(choices.problem.find("Gravity"), std::string::npos) << choices.problem;
}

TEST_F(gameChoicesTest, aTypedChoiceTheGameDoesNotHaveIsABadCommandLine) {
    struct row {
        std::string typed;
        std::string mentions;
    };
    for (const row& r : {row{"Volume=Loud", "Low|Medium|High"}, row{"Gravity=On", "Volume, Speed"},
                         row{"Volume=#2", "('#N' is for recordings)"}}) {
        gameChoices choices(table);
        launchOptions typed = typedCommand::read({"--set", r.typed});
        EXPECT_FALSE(choices.apply(nullptr, "", nullptr, "Korvath", typed)) << r.typed;
        EXPECT_EQ(choices.failStatus, 2) << r.typed;
        EXPECT_NE(choices.problem.find(r.mentions), std::string::npos) << r.typed << ": " << choices.problem;
    }
}

TEST_F(gameChoicesTest, aFailingRecordingLeavesTheRememberedChoicesUnread) {
    // The run ends at the recording: no warning about the player's file comes before it.
    here.write("gamehost.cfg", "[Korvath]\nVolume = Deafening\n");
    launcherSettings settings(here / "gamehost.cfg");
    ASSERT_TRUE(settings.load());
    replayHeader recorded = recording({{"Gravity", "On"}});
    gameChoices choices(table);
    EXPECT_FALSE(choices.apply(&recorded, "old.rec", &settings, "Korvath", typedCommand::read({})));
    EXPECT_TRUE(choices.warnings.empty());
}

TEST_F(gameChoicesTest, theFirstBadChoiceStopsTheRest) {
    // The choices are set as typed: the one after a bad one is not set at all.
    gameChoices choices(table);
    EXPECT_FALSE(choices.set({{"Volume", "High"}, {"Speed", "Warp"}, {"Volume", "Medium"}}));
    EXPECT_EQ(choices.failStatus, 2);
    EXPECT_EQ(choices.chosen(), (gameChoices::choiceList{{"Volume", "High"}, {"Speed", "Slow"}}));
}

TEST_F(gameChoicesTest, aRememberedChoiceThatNoLongerFitsIsSaidAndLeftAlone) {
    here.write("gamehost.cfg", "[Korvath]\nVolume = Deafening\nSpeed = Fast\n");
    launcherSettings settings(here / "gamehost.cfg");
    ASSERT_TRUE(settings.load()) << settings.warning;
    gameChoices choices(table);
    EXPECT_TRUE(choices.apply(nullptr, "", &settings, "Korvath", typedCommand::read({})));
    ASSERT_EQ(choices.warnings.size(), 1u);
    EXPECT_NE(choices.warnings[0].find("Deafening"), std::string::npos) << choices.warnings[0];
    EXPECT_EQ(choices.chosen(), (gameChoices::choiceList{{"Volume", "Low"}, {"Speed", "Fast"}}));
}

}  // namespace
