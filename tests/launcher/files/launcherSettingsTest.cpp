// Remembered choices read back: files that are valid, written by hand, partly readable,
// unreadable or of a newer format; choices that are no longer valid; the file's place and
// the names it can hold.
#include "fileFaults.h"
#include "launcherSettings.h"
#include "optionTables.h"
#include "settingsFixture.h"

namespace {

// The options as sampleOptions() starts them.
const std::vector<int> defaults = {10, 2, 2};

// One settings file as text, with what load() and then apply() must make of it. A refused load can
// still yield choices, so `chosen` and `scale` are checked whether `loads` is true or false.
struct fileCase {
    const char* what;
    std::string text;
    bool loads;
    const char* warning;     // part of the one warning line, when it does not load
    // Indices into each option's captions, in the order Particles, Volume, Bonus. "Volume = HIGH"
    // with "Particles = 400" gives {7, 3, 2}: Bonus is not in the file and keeps its default 2.
    std::vector<int> chosen; // the options after apply
    // 0 stands for no scale remembered. It is also the answer for a value that is not usable, such
    // as "huge" or 99, and neither of those makes the load fail.
    int scale;
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const fileCase& c, std::ostream* out) { *out << c.what; }

// The fixture is already a gtest Test, so only the parameter interface is added here.
// TestWithParam would bring in a second Test base.
class settingsFiles : public settingsFile, public ::testing::WithParamInterface<fileCase> {};

// Takes each file through load() and apply() in turn. apply() runs after a failed load too,
// because the sound lines of a damaged file still count: with a bad byte in the Volume line, Bonus
// = 3000 still moves from index 2 to 5.
TEST_P(settingsFiles, loadWithAtMostOneWarningAndNeverLoseTheDefaults) {
    const fileCase& c = GetParam();
    write(c.text);
    launcherSettings settings(file());
    EXPECT_EQ(settings.load(), c.loads) << settings.warning;
    if (c.loads) {
        EXPECT_TRUE(settings.warning.empty()) << settings.warning;
    } else {
        // The one line has to give the reason and the file's path, since the player sees no other
        // hint of which file to mend.
        EXPECT_NE(settings.warning.find(c.warning), std::string::npos) << settings.warning;
        EXPECT_NE(settings.warning.find(file()), std::string::npos) << settings.warning;
        EXPECT_EQ(settings.warning.find('\n'), std::string::npos);
    }
    // A new table for each case: apply() writes into `current`, so a shared one would carry
    // choices over from the case before.
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    // Asked for as "Korvath" in every case, though one file says [korvath] and bonus=3000: section
    // and option names match whatever their case.
    settings.apply("Korvath", table.data(), warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(currents(table), c.chosen);
    EXPECT_EQ(settings.scale(), c.scale);
    // Reading never changes the file.
    EXPECT_EQ(readWhole(file()), c.text);
}


// Holds a zero byte in its third line, so it has to become a string by its length. Built from the
// pointer alone, the string would end at that byte; the 1 taken off sizeof is the literal's own
// terminator.
const char binaryText[] = "[gamehost]\nformat = 1\n\x01\x02\0\x7f";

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
        // The file is in the launcher's own folder under its own name: it is meant for it.
        fileCase{"written by hand without the format line", "[Korvath]\nVolume = HIGH\nParticles = 400\n", true, "",
                 {7, 3, 2}, 0},
        fileCase{"other programs' sections and no format line", "[video]\nwidth = 640\n[Korvath]\nVolume = OFF\n", true,
                 "", {10, 0, 2}, 0},
        fileCase{"a byte-order mark", "\xef\xbb\xbf[gamehost]\nformat = 1\nscale = 3\n[Korvath]\nBonus = 3000\n", true,
                 "", {10, 2, 5}, 3},
        fileCase{"a byte-order mark and no format line", "\xef\xbb\xbf[Korvath]\nVolume = LOW\n", true, "", {10, 1, 2},
                 0},
        fileCase{"Windows line breaks", "[gamehost]\r\nformat = 1\r\nscale = 4\r\n[Korvath]\r\nVolume = OFF\r\n", true,
                 "", {10, 0, 2}, 4},
        // Each line on its own: a byte that is not UTF-8 takes nothing with it.
        fileCase{"a byte that is not UTF-8", "[Korvath]\nVolume = HIGH\xe9\nBonus = 3000\n", false,
                 "line 2 is not UTF-8 text", {10, 2, 5}, 0},
        fileCase{"a line that is no setting", std::string(valid) + "Volume OFF\n", false, "line 8 is not NAME = VALUE",
                 {7, 3, 2}, 2},
        fileCase{"binary", std::string(binaryText, sizeof binaryText - 1), false, "line 3 holds binary data", defaults,
                 0},
        fileCase{"an unclosed section", "[gamehost\nformat = 1\n", false,
                 "line 1 is not a [section] (and 1 more line)", defaults, 0},
        // Lines under a header that does not read belong to no section anybody can tell.
        fileCase{"an unclosed section before a sound one", "[Korvath\nVolume = OFF\n[Korvath]\nBonus = 3000\n", false,
                 "line 1 is not a [section]", {10, 2, 5}, 0},
        fileCase{"no name", "[gamehost]\nformat = 1\n = 4\nscale = 2\n", false, "line 3", defaults, 2},
        fileCase{"several lines that do not read", "x\n[Korvath]\ny\nVolume = LOW\nz\n", false,
                 "line 1 is not NAME = VALUE (and 2 more lines)", {10, 1, 2}, 0},
        fileCase{"newer format", "[gamehost]\nformat = 2\n[Korvath]\nVolume = OFF\n", false, "format 2", defaults, 0},
        fileCase{"huge", std::string(100000, '#'), false, "too large", defaults, 0}),
    caseNamedByWhat());

// A first start has no file, so load() counts this as success. Callers tell "nothing remembered"
// by the scale 0 and the empty choice.
TEST_F(settingsFile, aMissingFileRemembersNothingWithoutAWarning) {
    launcherSettings settings(file());
    EXPECT_TRUE(settings.load());
    EXPECT_TRUE(settings.warning.empty());
    EXPECT_EQ(settings.scale(), 0);
    EXPECT_EQ(settings.choice("Korvath", "Volume"), "");
}

// Unlike a missing file, something that is there but cannot be read is a failure. The parent
// folder is made first because mkdir makes one level at a time.
TEST_F(settingsFile, aFolderInTheFilesPlaceIsUnreadable) {
    ASSERT_EQ(mkdir((folder / "gamehost").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(file().c_str(), 0755), 0);
    launcherSettings settings(file());
    EXPECT_FALSE(settings.load());
    EXPECT_NE(settings.warning.find("not a file"), std::string::npos) << settings.warning;
}

// load() succeeds because the lines are well formed; only apply(), which has the game's options at
// hand, can tell that LOUD is not offered. It returns how many choices it took: Particles = 50
// goes to index 3 and counts as 1, while Volume and Bonus stay at 2 with a warning each.
TEST_F(settingsFile, aChoiceNoLongerOfferedGivesOneWarningAndKeepsTheDefault) {
    write("[gamehost]\nformat = 1\n[Korvath]\nVolume = LOUD\nParticles = 50\nBonus = 1\n");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    EXPECT_EQ(settings.apply("Korvath", table.data(), warnings), 1);
    EXPECT_EQ(currents(table), (std::vector<int>{3, 2, 2}));
    // Fatal on a wrong count, because the checks below index both entries.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Volume = LOUD"), std::string::npos) << warnings[0];
    // The warning lists the captions on offer and the one used instead, so the player can correct
    // the file from it alone.
    EXPECT_NE(warnings[0].find("OFF, LOW, MID, HIGH"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("using MID"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("Bonus = 1"), std::string::npos) << warnings[1];
}

// Choices go to the file as captions, Volume = OFF rather than index 0, and come back as indices
// by looking the caption up in the game's table. A second launcherSettings does the reading, so
// the answers come from the file and not from the first object's memory.
TEST_F(settingsFile, rememberedChoicesRoundTripAsCaptions) {
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    table[0].current = 3;  // 50
    table[1].current = 0;  // OFF
    settings.remember("Korvath", table.data());
    settings.setScale(3);
    // A tab is a control character that the file does not keep in a name: it is read back below as
    // an underscore.
    settings.setPlayerName("Ada\tL");
    ASSERT_TRUE(settings.save()) << settings.error;

    std::string text = readWhole(file());
    // Found at position 0, so the launcher's own section opens the file and the format line comes
    // directly after its header.
    EXPECT_EQ(text.find("[gamehost]\nformat = 1\n"), 0u) << text;
    for (const char* line : {"format = 1", "scale = 3", "[Korvath]", "Particles = 50", "Volume = OFF", "Bonus = 1500"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;

    launcherSettings again(file());
    ASSERT_TRUE(again.load()) << again.warning;
    std::vector<gameOption> fresh = sampleOptions();
    std::vector<std::string> warnings;
    // All 3 count, although only two were changed: remember() also writes an option still at its
    // default, here Bonus = 1500.
    EXPECT_EQ(again.apply("Korvath", fresh.data(), warnings), 3);
    EXPECT_EQ(currents(fresh), currents(table));
    EXPECT_EQ(again.scale(), 3);
    EXPECT_EQ(again.playerName(), "Ada_L");
    // The lock file is expected to stay beside the settings after a save, so the list must be
    // exactly these two names.
    EXPECT_EQ(sortedFolder(folder / "gamehost"), (std::vector<std::string>{".gamehost.cfg.lock", "gamehost.cfg"}))
        << "no temporary file left";
}

// The launcher's yes-or-no choices: full screen (F11) and the mute (M).
TEST_F(settingsFile, switchesAreRememberedAndReadAsAPersonWritesThem) {
    // Both names and values are read in any case, and yes, on, 1 and true all turn a switch on. A
    // word that is none of these, such as "maybe", leaves it off, and the load still succeeds.
    struct { const char* line; bool full, muted; } cases[] = {
        {"fullscreen = yes", true, false}, {"FullScreen = On", true, false}, {"fullscreen = 1", true, false},
        {"fullscreen = TRUE", true, false}, {"fullscreen = no", false, false}, {"fullscreen = maybe", false, false},
        {"mute = yes", false, true}, {"Mute = on", false, true}, {"mute = 0", false, false},
        {"fullscreen = yes\nmute = yes", true, true}, {"", false, false},
    };
    for (const auto& c : cases) {
        write(std::string("[gamehost]\nscale = 2\n") + c.line + "\n");
        launcherSettings settings(file());
        ASSERT_TRUE(settings.load()) << settings.warning;
        EXPECT_EQ(settings.fullScreen(), c.full) << c.line;
        EXPECT_EQ(settings.muted(), c.muted) << c.line;
    }
    write("[gamehost]\nscale = 2\n");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    // The steps run on one object and one file, each saving over the last. Ending with both off
    // after both on shows that a saved "yes" is really taken back, not just left out of the
    // change.
    const struct { bool full, muted; } steps[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& step : steps) {
        settings.setFullScreen(step.full);
        settings.setMuted(step.muted);
        ASSERT_TRUE(settings.save()) << settings.error;
        launcherSettings again(file());
        ASSERT_TRUE(again.load());
        EXPECT_EQ(again.fullScreen(), step.full);
        EXPECT_EQ(again.muted(), step.muted);
        EXPECT_EQ(again.scale(), 2) << "the window's scale stays beside them";
    }
}

// The comfort choices: the pointer kept in the window and "Reduce flashing", both off until
// the player turns them on, read as a person writes them and each kept apart from the other.
TEST_F(settingsFile, comfortChoicesAreOffByDefaultAndRememberedEachOnItsOwn) {
    // The last case turns on two other switches of the same section and expects both of these to
    // stay off, so a mixed-up key would show.
    struct { const char* line; bool keep, reduce; } cases[] = {
        {"", false, false}, {"keeppointer = yes", true, false}, {"KeepPointer = On", true, false},
        {"keeppointer = no", false, false}, {"reduceflashing = 1", false, true}, {"ReduceFlashing = TRUE", false, true},
        {"reduceflashing = off", false, false}, {"keeppointer = yes\nreduceflashing = yes", true, true},
        {"fullscreen = yes\nmute = yes", false, false},
    };
    for (const auto& c : cases) {
        write(std::string("[gamehost]\n") + c.line + "\n");
        launcherSettings settings(file());
        ASSERT_TRUE(settings.load()) << settings.warning;
        EXPECT_EQ(settings.keepPointer(), c.keep) << c.line;
        EXPECT_EQ(settings.reduceFlashing(), c.reduce) << c.line;
    }
    // The mute comes from the file and is not set again here, so each save below has to carry over
    // a value that this test's setters do not touch.
    write("[gamehost]\nmute = yes\n");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    const struct { bool keep, reduce; } steps[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& step : steps) {
        settings.setKeepPointer(step.keep);
        settings.setReduceFlashing(step.reduce);
        ASSERT_TRUE(settings.save()) << settings.error;
        launcherSettings again(file());
        ASSERT_TRUE(again.load());
        EXPECT_EQ(again.keepPointer(), step.keep);
        EXPECT_EQ(again.reduceFlashing(), step.reduce);
        EXPECT_TRUE(again.muted()) << "the other choices stay beside them";
        EXPECT_FALSE(again.fullScreen());
    }
}

// An empty XDG_CONFIG_HOME counts as unset and falls back to .config under HOME. A slash at the
// end of HOME must not be doubled in the path.
TEST(settingsPath, followsXdgConfigHomeElseHome) {
    struct { const char* config; const char* home; const char* expected; } cases[] = {
        {"/cfg", "/home/p", "/cfg/gamehost/gamehost.cfg"},
        {nullptr, "/home/p", "/home/p/.config/gamehost/gamehost.cfg"},
        {"", "/home/p/", "/home/p/.config/gamehost/gamehost.cfg"},
    };
    for (const auto& c : cases) {
        // Both variables are set for each case, so the result does not depend on the environment
        // the tests are run from.
        scopedEnv config("XDG_CONFIG_HOME", c.config);
        scopedEnv home("HOME", c.home);
        EXPECT_EQ(launcherSettings::defaultPath(), c.expected);
    }
}

// Unchanged, "[x]" would read back as a section header, "a=b" would split at its equals sign and
// "#1" would be a comment. Spaces at the ends are dropped, but a tab there becomes an underscore:
// "tab\t" gives "tab_", not "tab".
TEST(settingsNames, cannotBreakTheFileFormat) {
    struct { const char* given; const char* kept; } cases[] = {
        {"Korvath", "Korvath"}, {"[x]", "_x_"}, {"a=b", "a_b"}, {"#1", "_1"}, {" pad ", "pad"}, {"tab\t", "tab_"},
    };
    for (const auto& c : cases) EXPECT_EQ(launcherSettings::configName(c.given), c.kept) << c.given;
}

}  // namespace
