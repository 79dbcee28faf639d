// Remembered choices: files that are valid, damaged, unreadable or someone else's; choices
// that are no longer valid; --set kept out of the file; writes that fail; Allegro's own
// configuration left alone.
#include <signal.h>
#include <sys/resource.h>

#include "launcherSettings.h"
#include "optionTables.h"
#include "uiTestSupport.h"

namespace {

// Entries without a name are left out, so the result holds one index for each real option and can
// be compared with a short list such as `defaults`.
std::vector<int> currents(const std::vector<gameOption>& table) {
    std::vector<int> result;
    for (const gameOption& o : table)
        if (o.name) result.push_back(o.current);
    return result;
}

// Indexes into the choices of Particles, Volume and Bonus, in that order, before anything is
// applied. The tests below show that 2 stands for MID in Volume and for 1500 in Bonus.
const std::vector<int> defaults = {10, 2, 2};

class settingsFile : public ::testing::Test {
protected:
    std::string file() const { return folder / "gamehost/gamehost.cfg"; }
    void write(const std::string& text) {
        // A folder that already exists is fine. ASSERT_EQ returns from this helper only: a failure
        // marks the test as failed, but the test's own body goes on.
        ASSERT_EQ(mkdir((folder / "gamehost").c_str(), 0755) == 0 || errno == EEXIST, true);
        writeWhole(file(), text);
    }
    // GoogleTest builds a new fixture object for each test, and with it a new scratchFolder.
    scratchFolder folder;
};

// One row of the table below. `warning` is looked at only when `loads` is false, and a `scale` of
// 0 means that no usable scale was remembered.
struct fileCase {
    const char* what;
    std::string text;
    bool loads;
    const char* warning;     // part of the one warning line, when it does not load
    std::vector<int> chosen; // the options after apply
    int scale;
};

// WithParamInterface adds GetParam() without a second ::testing::Test base, so the plain fixture
// can serve the TEST_F tests and this suite alike.
class settingsFiles : public settingsFile, public ::testing::WithParamInterface<fileCase> {};

// Each file is loaded and then applied to fresh sample options, even when the load failed: a
// refused file must leave every option at its default, although some of them contain a Volume
// line.
TEST_P(settingsFiles, loadWithAtMostOneWarningAndNeverLoseTheDefaults) {
    const fileCase& c = GetParam();
    write(c.text);
    launcherSettings settings(file());
    EXPECT_EQ(settings.load(), c.loads) << settings.warning;
    if (c.loads) {
        EXPECT_TRUE(settings.warning.empty()) << settings.warning;
    } else {
        EXPECT_NE(settings.warning.find(c.warning), std::string::npos) << settings.warning;
        // The warning has to name the file and stay on one line.
        EXPECT_NE(settings.warning.find(file()), std::string::npos) << settings.warning;
        EXPECT_EQ(settings.warning.find('\n'), std::string::npos);
    }
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    settings.apply("Korvath", table.data(), warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(currents(table), c.chosen);
    EXPECT_EQ(settings.scale(), c.scale);
    // Reading never changes the file.
    EXPECT_EQ(readWhole(file()), c.text);
}

const char* const valid =
    "[gamehost]\nformat = 1\nscale = 2\n\n[Korvath]\nParticles = 400\nVolume = high\n";

// An array and not a pointer, so that sizeof counts past the zero byte in the middle. The case
// below passes that length less the terminator; a string built from the bare pointer would stop at
// the zero.
const char binaryText[] = "[gamehost]\nformat = 1\n\x01\x02\0\x7f";

// A bad scale is not damage: "huge" and 99 both load without a warning and give 0. Section and
// option names match in any case, as [korvath] and bonus show. The huge file is one long comment
// line, so its size is the only thing that can have it refused.
INSTANTIATE_TEST_SUITE_P(
    cases, settingsFiles,
    ::testing::Values(
        fileCase{"valid", valid, true, "", {7, 3, 2}, 2},
        fileCase{"comments and blank lines",
                 "# mine\n\n[gamehost]\n  format = 1\n# scale = 3\n[korvath]\nbonus=3000\n", true, "", {10, 2, 5}, 0},
        fileCase{"other games only", "[gamehost]\nformat = 1\n[Other]\nVolume = OFF\n", true, "", defaults, 0},
        fileCase{"empty", "", true, "", defaults, 0},
        fileCase{"nonsense scale", "[gamehost]\nformat = 1\nscale = huge\n", true, "", defaults, 0},
        fileCase{"scale out of range", "[gamehost]\nformat = 1\nscale = 99\n", true, "", defaults, 0},
        fileCase{"foreign", "[video]\nwidth = 640\n[Korvath]\nVolume = OFF\n", false, "not a gamehost settings file",
                 defaults, 0},
        fileCase{"newer format", "[gamehost]\nformat = 2\n[Korvath]\nVolume = OFF\n", false, "format 2", defaults, 0},
        fileCase{"binary", std::string(binaryText, sizeof binaryText - 1), false, "binary", defaults, 0},
        fileCase{"a line that is no setting", std::string(valid) + "Volume OFF\n", false, "line 8 is not NAME = VALUE",
                 defaults, 0},
        fileCase{"an unclosed section", "[gamehost\nformat = 1\n", false, "line 1 is not a [section]", defaults, 0},
        fileCase{"no name", "[gamehost]\nformat = 1\n = 4\n", false, "line 3", defaults, 0},
        fileCase{"huge", std::string(100000, '#'), false, "too large", defaults, 0}),
    [](const ::testing::TestParamInfo<fileCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "no name"
        // becomes "no_name". They must also be unique, so two descriptions may not differ in
        // punctuation alone.
        std::string name = info.param.what;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Not even the gamehost folder exists here, since write() is not called.
TEST_F(settingsFile, aMissingFileRemembersNothingWithoutAWarning) {
    launcherSettings settings(file());
    EXPECT_TRUE(settings.load());
    EXPECT_TRUE(settings.warning.empty());
    EXPECT_EQ(settings.scale(), 0);
    EXPECT_EQ(settings.choice("Korvath", "Volume"), "");
}

// A folder cannot be read as a file even by root, whereas taking away read permission would not
// stop a test run as root.
TEST_F(settingsFile, aFolderInTheFilesPlaceIsUnreadable) {
    ASSERT_EQ(mkdir((folder / "gamehost").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(file().c_str(), 0755), 0);
    launcherSettings settings(file());
    EXPECT_FALSE(settings.load());
    EXPECT_NE(settings.warning.find("not a file"), std::string::npos) << settings.warning;
}

// A choice that is no longer offered does not make the file damaged: load() succeeds and apply()
// reports it.
TEST_F(settingsFile, aChoiceNoLongerOfferedGivesOneWarningAndKeepsTheDefault) {
    write("[gamehost]\nformat = 1\n[Korvath]\nVolume = LOUD\nParticles = 50\nBonus = 1\n");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    // The result counts the choices that took effect: Particles = 50 moves to index 3, while LOUD
    // and Bonus = 1 each give a warning and leave index 2.
    EXPECT_EQ(settings.apply("Korvath", table.data(), warnings), 1);
    EXPECT_EQ(currents(table), (std::vector<int>{3, 2, 2}));
    // An ASSERT, because the lines below index both warnings and must not run if there are fewer.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Volume = LOUD"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("OFF, LOW, MID, HIGH"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("using MID"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("Bonus = 1"), std::string::npos) << warnings[1];
}

// The file holds captions, not indexes: index 3 of Particles is written as "Particles = 50".
TEST_F(settingsFile, rememberedChoicesRoundTripAsCaptions) {
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    table[0].current = 3;  // 50
    table[1].current = 0;  // OFF
    settings.remember("Korvath", table.data());
    settings.setScale(3);
    // The tab must not reach the file as it is; the name comes back below as "Ada_L".
    settings.setPlayerName("Ada\tL");
    ASSERT_TRUE(settings.save()) << settings.error;

    std::string text = readWhole(file());
    EXPECT_EQ(text.find("[gamehost]\nformat = 1\n"), 0u) << text;
    // Bonus was not touched, yet it is expected in the file: remember() stores the options left at
    // their defaults too. That is also why apply() returns 3 further down.
    for (const char* line : {"format = 1", "scale = 3", "[Korvath]", "Particles = 50", "Volume = OFF", "Bonus = 1500"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

    // A second object knows only what is on the disk, so these checks cannot be met by what the
    // first still holds in memory.
    launcherSettings again(file());
    ASSERT_TRUE(again.load()) << again.warning;
    std::vector<gameOption> fresh = sampleOptions();
    std::vector<std::string> warnings;
    EXPECT_EQ(again.apply("Korvath", fresh.data(), warnings), 3);
    EXPECT_EQ(currents(fresh), currents(table));
    EXPECT_EQ(again.scale(), 3);
    EXPECT_EQ(again.playerName(), "Ada_L");
    EXPECT_EQ(listFolder(folder / "gamehost"), std::vector<std::string>{"gamehost.cfg"}) << "no temporary file left";
}

TEST_F(settingsFile, otherGamesSectionsSurviveASave) {
    write("[gamehost]\nformat = 1\n[Other]\nSpeed = fast\n[Korvath]\nVolume = LOW\n");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    // The table was never given the remembered choices, so Volume is still at MID and replaces the
    // LOW in the file. The section of the other game must come through unchanged.
    settings.remember("Korvath", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;
    launcherSettings again(file());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.choice("Other", "Speed"), "fast");
    EXPECT_EQ(again.choice("Korvath", "Volume"), "MID");
}

TEST_F(settingsFile, choicesGivenForOneRunAreNotRemembered) {
    write("[gamehost]\nformat = 1\n[Korvath]\nVolume = LOW\nBonus = 500\n");
    struct { const char* what; int volume; const char* remembered; } cases[] = {
        // --set Volume=high, left alone on the title screen: the file keeps LOW.
        {"kept for the run", 3, "LOW"},
        // --set Volume=high, then the player chose OFF on the title screen: that is a choice.
        {"changed by the player", 0, "OFF"},
    };
    for (const auto& c : cases) {
        // Nothing is saved in this loop, so both cases start from the same file.
        launcherSettings settings(file());
        ASSERT_TRUE(settings.load());
        std::vector<gameOption> table = sampleOptions();
        table[1].current = c.volume;
        // The last argument lists what was given for this run. Index 3 is HIGH, the same as the
        // given value, so LOW stays remembered; index 0 is OFF, which differs and is stored. Bonus
        // is not listed, so its 500 gives way to the table's 1500 in both cases.
        settings.remember("Korvath", table.data(), {{"volume", "high"}});
        EXPECT_EQ(settings.choice("Korvath", "Volume"), c.remembered) << c.what;
        EXPECT_EQ(settings.choice("Korvath", "Bonus"), "1500") << c.what;
    }
}

// After a failed load, save() must still succeed, but the refused file has to survive under
// another name with its content unchanged.
TEST_F(settingsFile, aDamagedFileIsSetAsideBySavingNotOverwritten) {
    write("[video]\nwidth = 640\n");
    launcherSettings settings(file());
    EXPECT_FALSE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    settings.remember("Korvath", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;
    std::vector<std::string> names = listFolder(folder / "gamehost");
    ASSERT_EQ(names.size(), 2u);
    // The two names are told apart by value, so the test does not depend on the order in which the
    // folder is listed.
    std::string aside = names[0] == "gamehost.cfg" ? names[1] : names[0];
    EXPECT_EQ(aside.find("gamehost.cfg.damaged-"), 0u) << aside;
    EXPECT_EQ(readWhole(folder / ("gamehost/" + aside)), "[video]\nwidth = 640\n");
    launcherSettings again(file());
    EXPECT_TRUE(again.load()) << again.warning;
}

TEST_F(settingsFile, aWriteThatFailsLeavesTheOldFileIntact) {
    write(valid);
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    settings.remember("Korvath", table.data());
    // A second section makes the new content longer still, well past the 30 bytes allowed below.
    settings.remember("A game with a rather long name", table.data());
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that save() can report.
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered; the hard one stays, so the old value can be put back without
    // special rights.
    small.rlim_cur = 30;
    setrlimit(RLIMIT_FSIZE, &small);
    bool saved = settings.save();
    // The limit holds for the whole process, so it is lifted before any check can print or write a
    // report. That is why the result of save() is kept in a variable first.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    EXPECT_NE(settings.error.find("did not receive them whole"), std::string::npos) << settings.error;
    EXPECT_EQ(readWhole(file()), valid);
    EXPECT_EQ(listFolder(folder / "gamehost"), std::vector<std::string>{"gamehost.cfg"}) << "no temporary file left";
}

TEST_F(settingsFile, allegrosOwnConfigurationIsLeftAlone) {
    static const char own[] = "[sound]\ndigi_card = none\n";
    // The length leaves out the terminator, so that Allegro is given the text alone.
    set_config_data(own, sizeof own - 1);
    write(valid);
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    settings.remember("Korvath", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;
    // Checked in both directions: Allegro's own entry is still there, and the game's choices have
    // not leaked into its configuration.
    EXPECT_STREQ(get_config_string("sound", "digi_card", "gone"), "none");
    EXPECT_STREQ(get_config_string("Korvath", "Volume", "absent"), "absent");
    // Allegro keeps one current configuration for the whole process, so this test's text must not
    // stay in place for later ones.
    set_config_data("", 0);
}

// The last case also gives HOME a slash at its end, which must not be doubled in the result.
TEST(settingsPath, followsXdgConfigHomeElseHome) {
    struct { const char* config; const char* home; const char* expected; } cases[] = {
        {"/cfg", "/home/p", "/cfg/gamehost/gamehost.cfg"},
        {nullptr, "/home/p", "/home/p/.config/gamehost/gamehost.cfg"},
        {"", "/home/p/", "/home/p/.config/gamehost/gamehost.cfg"},
    };
    for (const auto& c : cases) {
        // Both objects live for one pass of the loop, so each case sets its own pair of variables.
        scopedEnv config("XDG_CONFIG_HOME", c.config);
        scopedEnv home("HOME", c.home);
        EXPECT_EQ(launcherSettings::defaultPath(), c.expected);
    }
}

// Brackets, '=' and a leading '#' mean something in the file and become '_'. Spaces at either end
// are dropped, but a tab there is replaced, so "tab\t" gives "tab_".
TEST(settingsNames, cannotBreakTheFileFormat) {
    struct { const char* given; const char* kept; } cases[] = {
        {"Korvath", "Korvath"}, {"[x]", "_x_"}, {"a=b", "a_b"}, {"#1", "_1"}, {" pad ", "pad"}, {"tab\t", "tab_"},
    };
    for (const auto& c : cases) EXPECT_EQ(launcherSettings::configName(c.given), c.kept) << c.given;
}

// The launcher keeps its format and scale in a section called [gamehost], which a game of that
// name would collide with. Both must survive one save, and the game's choices must still be found
// under its plain name.
TEST_F(settingsFile, aGameNamedLikeTheLauncherDoesNotOverwriteItsSection) {
    launcherSettings settings(file());
    std::vector<gameOption> table = sampleOptions();
    settings.setScale(2);
    settings.remember("gamehost", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;
    launcherSettings again(file());
    ASSERT_TRUE(again.load()) << again.warning;
    EXPECT_EQ(again.scale(), 2);
    EXPECT_EQ(again.choice("gamehost", "Volume"), "MID");
}

}  // namespace
