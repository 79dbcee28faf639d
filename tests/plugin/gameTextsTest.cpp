// What the host reads from the game before and at the start: the texts, the option table,
// the settings Start derives from the choices, the folder of the game's file, and the
// interface's own defaults.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "IGame.h"
#include "plugin/korvathFixture.h"

namespace {

// Checks what a host reads from the game and what it writes back, against literal texts and
// numbers. The host's choices travel through optionTable: a test writes an index into a record's
// current field, and Start turns the three indices into particleLimit, soundVolume and the world's
// bonusStep, so the settings are read only after Start. split cuts descriptions and choice lists
// into parts that can be compared one by one. The folder tests pass whole paths to SetFolder and
// read back the part the game keeps. A minimal game at the end shows what IGame answers when
// nothing optional is overridden.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type end = text.find(separator, start);
        // Empty parts are kept: "a||b" gives three parts, and an empty text gives one empty part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        // After a separator at the very end, start equals the text's length; find then fails and
        // substr returns an empty last part instead of throwing.
        start = end + 1;
    }
}

using GameTextsTest = KorvathFixture;

TEST_F(GameTextsTest, NameVersionAndIconFile) {
    EXPECT_STREQ(game->GetName(), "Korvath");
    EXPECT_STREQ(game->GetVersion(), "1.0");
    EXPECT_STREQ(game->GetIconFile(), "korvath.bmp");
}

TEST_F(GameTextsTest, TextsAreStaticAndTheSameOnEveryCall) {
    const char* (Korvath::*getters[])() = {&Korvath::GetName, &Korvath::GetAuthor, &Korvath::GetDescription,
                                            &Korvath::GetVersion, &Korvath::GetIconFile};
    for (auto getter : getters) {
        const char* first = (game->*getter)();
        ASSERT_NE(first, nullptr);
        // Compares the pointers, not the letters: a getter that built its text anew in another
        // buffer would fail here.
        EXPECT_EQ((game->*getter)(), first);
    }
}

TEST_F(GameTextsTest, TheAuthorCreditIsOneNonEmptyLine) {
    std::string author = game->GetAuthor();
    EXPECT_FALSE(author.empty());
    EXPECT_EQ(author.find('\n'), std::string::npos);
}

TEST_F(GameTextsTest, TheDescriptionIsSixLinesWithoutATrailingLineFeed) {
    std::string text = game->GetDescription();
    // back() on an empty string is undefined, so the test must stop here if there is no text.
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::vector<std::string> lines = split(text, '\n');
    // Six parts mean exactly five line feeds. The lines below are compared letter for letter, so a
    // change to the description has to be made here as well.
    ASSERT_EQ(lines.size(), 6u) << text;
    EXPECT_FALSE(lines[0].empty()) << "the first line sums the game up";
    EXPECT_EQ(lines[1], "Differences include:");
    EXPECT_EQ(lines[2], "1: Missle speed and explosion size adjustments");
    EXPECT_EQ(lines[3], "2: Roviza de Dev Evadavu (Something like a flash bomb)");
    EXPECT_EQ(lines[4], "3: Repairable cities");
    EXPECT_EQ(lines[5], "All purchaseable with bonus points.");
}

TEST_F(GameTextsTest, HostQueriesAnswerZeroAndEndChangesNothing) {
    // Korvath answers 0 here, while the interface's own default for this query is 1, as the last
    // test shows.
    EXPECT_EQ(game->HostQueryA(), 0);
    EXPECT_EQ(game->HostQueryB(), 0);
    EXPECT_EQ(game->HostQueryC(), 0);
    ASSERT_TRUE(game->Start());
    int score = game->GetScore();
    game->End();
    EXPECT_FALSE(game->world->paused);
    EXPECT_FALSE(game->world->gameOver);
    EXPECT_EQ(game->GetScore(), score);
    EXPECT_FALSE(game->Update());
}

TEST_F(GameTextsTest, TheOptionTableIsParticlesVolumeBonusThenAnAllZeroRecord) {
    gameOption* options = game->GetOptions();
    // Compares addresses: the host gets the table itself, so a choice it writes there is the one
    // Start reads.
    ASSERT_EQ(options, optionTable);
    const struct {
        const char* name;
        const char* choices;
        // A zero-based index into choices, not a value: 10 picks "2000" from the eleven particle
        // counts, and 2 picks "MID" and "1500".
        int current;
    } wanted[] = {
        {"Particles", "10|20|30|50|80|120|200|400|600|1000|2000", 10},
        {"Volume", "OFF|LOW|MID|HIGH", 2},
        {"Bonus", "500|1000|1500|2000|2500|3000", 2},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(wanted[i].name);
        ASSERT_NE(options[i].name, nullptr);
        EXPECT_STREQ(options[i].name, wanted[i].name);
        EXPECT_STREQ(options[i].label, wanted[i].name);
        EXPECT_STREQ(options[i].choices, wanted[i].choices);
        EXPECT_EQ(options[i].current, wanted[i].current);
    }
    // The table carries no count, so this record is what tells a reader where the options end.
    EXPECT_EQ(options[3].name, nullptr);
    EXPECT_EQ(options[3].label, nullptr);
    EXPECT_EQ(options[3].choices, nullptr);
    EXPECT_EQ(options[3].current, 0);
}

TEST_F(GameTextsTest, BonusFieldsStayZeroUntilStart) {
    EXPECT_EQ(game->world->bonusStep, 0);
    EXPECT_EQ(game->world->nextBonusScore, 0);
}

TEST_F(GameTextsTest, StartWithUntouchedChoices) {
    // Start gives none of these values for any choice, so the results below show that it wrote all
    // three settings and did not merely leave them alone.
    particleLimit = 7;
    soundVolume = 7;
    effectsFull = true;
    ASSERT_TRUE(game->Start());
    EXPECT_EQ(particleLimit, 2000u);
    EXPECT_EQ(soundVolume, 180);
    EXPECT_EQ(game->world->bonusStep, 1500);
    EXPECT_EQ(game->world->nextBonusScore, 1500);
    EXPECT_FALSE(effectsFull);
}

// The three indices and the settings Start must make of them. For example, 4, 3, 3 picks the fifth
// particle count, 80, the volume HIGH, 255, and the fourth bonus, 2000.
struct choiceCase {
    int particles, volume, bonus;  // the indices the host writes
    unsigned particleLimit;
    int soundVolume, bonusStep;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its indices instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const choiceCase& c) {
    return out << "choices " << c.particles << ", " << c.volume << ", " << c.bonus;
}

// KorvathFixture already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StartChoicesTest : public KorvathFixture, public ::testing::WithParamInterface<choiceCase> {};

TEST_P(StartChoicesTest, EachChoiceBecomesItsSetting) {
    const choiceCase c = GetParam();
    // Written straight into the table as a host would, with no range check, so Start is the one
    // that has to cope with a bad index.
    optionTable[0].current = c.particles;
    optionTable[1].current = c.volume;
    optionTable[2].current = c.bonus;
    ASSERT_TRUE(game->Start());
    EXPECT_EQ(particleLimit, c.particleLimit);
    EXPECT_EQ(soundVolume, c.soundVolume);
    EXPECT_EQ(game->world->bonusStep, c.bonusStep);
    // The first bonus is due after one full step, so both fields start out equal.
    EXPECT_EQ(game->world->nextBonusScore, c.bonusStep);
    EXPECT_FALSE(effectsFull);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, StartChoicesTest,
    ::testing::Values(choiceCase{10, 2, 2, 2000, 180, 1500},  // the initial choices
                      choiceCase{0, 0, 0, 10, 0, 500},        // the first of each; "OFF" is volume 0
                      choiceCase{1, 1, 1, 20, 60, 1000}, choiceCase{4, 3, 3, 80, 255, 2000},
                      choiceCase{9, 3, 5, 1000, 255, 3000}, choiceCase{5, 2, 4, 120, 180, 2500},
                      // An index outside its list means that option's default (2000, MID,
                      // 1500), never a limit of 4294967295, a volume of -5 or a bonus step
                      // that pays a dollar every update.
                      choiceCase{11, 4, 6, 2000, 180, 1500}, choiceCase{50, 7, 100, 2000, 180, 1500},
                      choiceCase{-1, -5, -1, 2000, 180, 1500},
                      choiceCase{INT_MIN, INT_MAX, INT_MIN, 2000, 180, 1500},
                      // Each option falls back on its own; the others keep their choice.
                      choiceCase{0, 9, 0, 10, 180, 500}, choiceCase{-3, 0, 5, 2000, 0, 3000}));

// Ties the captions to the settings, so that a list edited without its values, or the other way
// round, fails here.
TEST_F(GameTextsTest, EveryNumericCaptionIsTheValueItNames) {
    const char* volumeNames[] = {"OFF", "LOW", "MID", "HIGH"};
    const int volumeValues[] = {0, 60, 180, 255};
    std::vector<std::string> particles = split(optionTable[0].choices, '|');
    std::vector<std::string> volumes = split(optionTable[1].choices, '|');
    std::vector<std::string> bonuses = split(optionTable[2].choices, '|');
    ASSERT_EQ(particles.size(), 11u);
    ASSERT_EQ(volumes.size(), 4u);
    ASSERT_EQ(bonuses.size(), 6u);
    // Eleven rounds cover every particle count, and the remainders run through the shorter lists
    // as well. In the last round i is 10: particles "2000", volume 10 % 4 = 2, "MID", and bonus 10
    // % 6 = 4, "2500".
    for (size_t i = 0; i < particles.size(); ++i) {
        optionTable[0].current = static_cast<int>(i);
        optionTable[1].current = static_cast<int>(i % volumes.size());
        optionTable[2].current = static_cast<int>(i % bonuses.size());
        // The same game is started again each round, so Start must derive the settings afresh from
        // the current choices.
        ASSERT_TRUE(game->Start());
        EXPECT_EQ(particleLimit, static_cast<unsigned>(std::atoi(particles[i].c_str()))) << particles[i];
        EXPECT_EQ(volumes[i % volumes.size()], volumeNames[i % volumes.size()]);
        EXPECT_EQ(soundVolume, volumeValues[i % volumes.size()]) << volumes[i % volumes.size()];
        EXPECT_EQ(game->world->bonusStep, std::atoi(bonuses[i % bonuses.size()].c_str()));
    }
}

struct folderCase {
    const char* path;
    const char* folder;
};

std::ostream& operator<<(std::ostream& out, const folderCase& c) { return out << "\"" << c.path << "\""; }

// Every path gets a fresh game, so no folder from an earlier case can be mistaken for this one's.
class SetFolderTest : public KorvathFixture, public ::testing::WithParamInterface<folderCase> {};

TEST_P(SetFolderTest, KeepsOnlyTheFolderPartEndingInASeparator) {
    const folderCase c = GetParam();
    game->SetFolder(c.path);
    // A path without a folder part must still give an empty string, not null, which stands for a
    // folder that was never set.
    ASSERT_NE(game->folder, nullptr);
    EXPECT_STREQ(game->folder, c.folder) << "path \"" << c.path << "\"";
}

// The cut comes after the last slash, whatever the last part is: "games/korvath" loses "korvath"
// as if it were a file, while "games/korvath/" stays whole.
INSTANTIATE_TEST_SUITE_P(Paths, SetFolderTest,
                         ::testing::Values(folderCase{"games/korvath/korvath.dat", "games/korvath/"},
                                           folderCase{"games/korvath/", "games/korvath/"},
                                           folderCase{"games/korvath", "games/"},
                                           folderCase{"/opt/arcade/games/korvath/korvath.so", "/opt/arcade/games/korvath/"},
                                           folderCase{"/korvath.dat", "/"},
                                           // No folder part at all: the current directory, never the root.
                                           folderCase{"korvath.dat", ""}, folderCase{"", ""}));

TEST_F(GameTextsTest, TheFolderIsUnsetUntilSetFolderAndASecondCallReplacesIt) {
    EXPECT_EQ(game->folder, nullptr);
    std::string path = "games/korvath/korvath.dat";
    game->SetFolder(path.c_str());
    // The new text has the old length, so it overwrites the same buffer; a game that had kept the
    // caller's pointer would now show x's.
    path.assign(path.size(), 'x');  // the game keeps a copy of its own
    EXPECT_STREQ(game->folder, "games/korvath/");
    game->SetFolder("other/place/file.bin");
    EXPECT_STREQ(game->folder, "other/place/");
}

TEST_F(GameTextsTest, SetFolderGivenItsOwnFolderKeepsIt) {
    // A host that hands the game's folder back (to re-read it, say) must not make the game
    // copy from text it has just released.
    for (const char* path : {"games/korvath/korvath.dat", "/opt/arcade/", "korvath.dat"}) {
        SCOPED_TRACE(path);
        game->SetFolder(path);
        // A copy of the text, since the next call may release the memory that folder points to.
        std::string expected = game->folder;
        // The argument is the game's own buffer, so the new text has to be taken from it before it
        // is released. The third path does this with an empty folder.
        game->SetFolder(game->folder);
        ASSERT_NE(game->folder, nullptr);
        EXPECT_EQ(std::string(game->folder), expected);
    }
}

// A bare implementation of the pure operations, to see what IGame itself answers.
class bareGame : public IGame {
public:
    const char* GetName() override { return "bare"; }
    const char* GetAuthor() override { return ""; }
    const char* GetDescription() override { return ""; }
    const char* GetVersion() override { return "0"; }
    void Draw(BITMAP*) override {}
    bool Update() override { return false; }
    int GetScore() override { return 0; }
};

// Korvath overrides several of these answers, so only a game without overrides can show the
// defaults. A change to one of them reaches every game that relies on it.
TEST(InterfaceDefaultsTest, TheInterfaceAnswersForAGameThatOverridesNothingOptional) {
    bareGame g;
    EXPECT_STREQ(g.GetIconFile(), "game_icon.bmp");
    EXPECT_TRUE(g.Start());
    EXPECT_EQ(g.HostQueryA(), 1);
    EXPECT_EQ(g.HostQueryB(), 0);
    EXPECT_EQ(g.HostQueryC(), 0);
    EXPECT_EQ(g.GetOptions(), nullptr);
    EXPECT_EQ(g.folder, nullptr);
    // These three have nothing to check afterwards; the calls show that a game need not supply
    // them.
    g.End();
    g.Pause();
    g.Resume();
    g.SetFolder("a/b/c.dat");
    // The folder rule comes with the interface: bareGame has no SetFolder of its own, yet
    // "a/b/c.dat" is cut to "a/b/".
    EXPECT_STREQ(g.folder, "a/b/");
}

}  // namespace
