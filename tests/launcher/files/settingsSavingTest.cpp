// Remembered choices written: lines written back as they were; --set kept out of the file;
// two launchers saving; writes that fail; Allegro's own configuration left alone.
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <functional>

#include "fileFaults.h"
#include "launcherSettings.h"
#include "optionTables.h"
#include "settingsFixture.h"

namespace {

TEST_F(settingsFile, otherGamesSectionsSurviveASave) {
    write("[gamehost]\nformat = 1\n[Other]\nSpeed = fast\n[Korvath]\nVolume = LOW\n");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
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
        launcherSettings settings(file());
        ASSERT_TRUE(settings.load());
        std::vector<gameOption> table = sampleOptions();
        table[1].current = c.volume;
        settings.remember("Korvath", table.data(), {{"volume", "high"}});
        EXPECT_EQ(settings.choice("Korvath", "Volume"), c.remembered) << c.what;
        EXPECT_EQ(settings.choice("Korvath", "Bonus"), "1500") << c.what;
    }
}

TEST_F(settingsFile, aFileOfANewerFormatIsSetAsideBySavingNotOverwritten) {
    const std::string newer = "[gamehost]\nformat = 2\n[Korvath]\nVolume = OFF\n";
    write(newer);
    launcherSettings settings(file());
    EXPECT_FALSE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    settings.remember("Korvath", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;
    std::vector<std::string> aside;
    for (const std::string& name : listFolder(folder / "gamehost"))
        if (name.find("gamehost.cfg.damaged-") == 0) aside.push_back(name);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readWhole(folder / ("gamehost/" + aside[0])), newer);
    launcherSettings again(file());
    EXPECT_TRUE(again.load()) << again.warning;
}

TEST_F(settingsFile, aWriteThatFailsLeavesTheOldFileIntact) {
    write(valid);
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    settings.remember("Korvath", table.data());
    settings.remember("A game with a rather long name", table.data());
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 30;
    setrlimit(RLIMIT_FSIZE, &small);
    bool saved = settings.save();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved);
    // The file the player knows, and what the system said.
    EXPECT_NE(settings.error.find("cannot save the settings"), std::string::npos) << settings.error;
    EXPECT_NE(settings.error.find(file() + ": File too large"), std::string::npos) << settings.error;
    EXPECT_EQ(readWhole(file()), valid);
    EXPECT_EQ(sortedFolder(folder / "gamehost"), (std::vector<std::string>{".gamehost.cfg.lock", "gamehost.cfg"}))
        << "no temporary file left";
    // The choices wait for a save that works.
    EXPECT_TRUE(settings.save()) << settings.error;
    launcherSettings again(file());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.choice("A game with a rather long name", "Volume"), "MID");
}

// A session with the file as it is written back: load, apply, what the player does on the
struct writeBackCase {
    const char* what;
    std::string text;
    std::function<void(std::vector<gameOption>&, launcherSettings&)> player;
    std::vector<std::string> kept;     // lines the file still holds after the save
    std::vector<std::string> gone;     // lines it no longer holds
    std::vector<int> chosen;           // the options the next start applies
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const writeBackCase& c, std::ostream* out) { *out << c.what; }

class writtenBack : public settingsFile, public ::testing::WithParamInterface<writeBackCase> {};

TEST_P(writtenBack, keepsEveryLineThatIsNoChoiceOfThePlayers) {
    const writeBackCase& c = GetParam();
    write(c.text);
    launcherSettings settings(file());
    settings.load();
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    settings.apply("Korvath", table.data(), warnings);
    if (c.player) c.player(table, settings);
    settings.remember("Korvath", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;

    std::string text = readWhole(file());
    for (const std::string& line : c.kept)
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << "'" << line << "' in\n" << text;
    for (const std::string& line : c.gone)
        EXPECT_EQ(text.find(line + "\n"), std::string::npos) << "'" << line << "' in\n" << text;
    launcherSettings again(file());
    again.load();
    std::vector<gameOption> fresh = sampleOptions();
    again.apply("Korvath", fresh.data(), warnings);
    EXPECT_EQ(currents(fresh), c.chosen);
}

void chooseVolumeOff(std::vector<gameOption>& table, launcherSettings&) { table[1].current = 0; }
void scaleTwo(std::vector<gameOption>&, launcherSettings& settings) { settings.setScale(2); }

INSTANTIATE_TEST_SUITE_P(
    cases, writtenBack,
    ::testing::Values(
        writeBackCase{"a byte that is not UTF-8 keeps its line and the next",
                      "[Korvath]\nVolume = HIGH\xe9\nBonus = 3000\n", nullptr,
                      {"Volume = HIGH\xe9", "Bonus = 3000"}, {"Volume = MID", "Bonus = 1500"}, {10, 2, 5}},
        writeBackCase{"the player's choice goes in beside a line that does not read",
                      "[Korvath]\nVolume = HIGH\xe9\nBonus = 3000\n", chooseVolumeOff,
                      {"Volume = HIGH\xe9", "Volume = OFF", "Bonus = 3000"}, {"Volume = MID"}, {10, 0, 5}},
        writeBackCase{"a choice this version does not offer stays", "[Korvath]\nVolume = LOUD\nBonus = 500\n", nullptr,
                      {"Volume = LOUD", "Bonus = 500"}, {"Volume = MID"}, {10, 2, 0}},
        writeBackCase{"until the player chooses", "[Korvath]\nVolume = LOUD\n", chooseVolumeOff, {"Volume = OFF"},
                      {"Volume = LOUD"}, {10, 0, 2}},
        writeBackCase{"a line that is no setting stays where it was", std::string(valid) + "Volume OFF\n", nullptr,
                      {"Volume OFF", "Volume = high", "scale = 2"}, {}, {7, 3, 2}},
        writeBackCase{"lines under a broken header stay", "[Korvath\nVolume = OFF\n", nullptr,
                      {"[Korvath", "Volume = OFF", "format = 1"}, {}, {10, 2, 2}},
        writeBackCase{"a file written by hand gains the format line", "# mine\n[Korvath]\nVolume = HIGH\n", scaleTwo,
                      {"[gamehost]", "format = 1", "scale = 2", "# mine", "Volume = HIGH"}, {"Volume = MID"},
                      {10, 3, 2}}),
    caseNamedByWhat());

// Lines typed above every header are the launcher's own: a save changes them where they
// are or opens the launcher's section above them, and never leaves an old line there to
// shadow the choice just saved; a line that is no setting stays as it was.
TEST_F(settingsFile, linesAboveEveryHeaderNeverShadowWhatIsSaved) {
    const struct {
        const char* what;
        const char* text;
        const char* kept;  // a line that is no setting, which the saved file still holds
    } cases[] = {
        {"entries above a game's section", "scale = 5\nplayer = Old\n[Korvath]\nVolume = LOW\n", "[Korvath]"},
        {"a file of no header at all", "player = Old\n", "[gamehost]"},
        {"a comment and a line that does not read", "# mine\nnot a setting\n[Korvath]\nVolume = LOW\n",
         "not a setting"},
    };
    for (const auto& c : cases) {
        write(c.text);
        launcherSettings settings(file());
        settings.load();
        settings.setScale(3);
        settings.setPlayerName("Ada");
        ASSERT_TRUE(settings.save()) << c.what << ": " << settings.error;
        std::string text = readWhole(file());
        EXPECT_NE(text.find(std::string(c.kept) + "\n"), std::string::npos) << c.what << ":\n" << text;
        EXPECT_EQ(text.find("player = Old"), std::string::npos) << c.what << ":\n" << text;
        launcherSettings again(file());
        again.load();
        EXPECT_EQ(again.scale(), 3) << c.what << ":\n" << text;
        EXPECT_EQ(again.playerName(), "Ada") << c.what << ":\n" << text;
        if (std::string(c.text).find("[Korvath]") != std::string::npos) {
            EXPECT_EQ(again.choice("Korvath", "Volume"), "LOW") << c.what << ":\n" << text;
        }
    }
}

TEST_F(settingsFile, aFileWrittenByHandKeepsItsLooksWhenWrittenBack) {
    const std::string byHand = "\xef\xbb\xbf# mine\r\n[Korvath]\r\nVolume = HIGH\r\n\r\n[Other]\r\nSpeed = fast\r\n";
    write(byHand);
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load()) << settings.warning;
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    settings.apply("Korvath", table.data(), warnings);
    table[2].current = 5;
    settings.remember("Korvath", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;
    EXPECT_EQ(readWhole(file()),
              "\xef\xbb\xbf[gamehost]\r\nformat = 1\r\n\r\n# mine\r\n[Korvath]\r\nVolume = HIGH\r\nParticles = 2000\r\n"
              "Bonus = 3000\r\n\r\n[Other]\r\nSpeed = fast\r\n");
}

TEST_F(settingsFile, nothingChangedWritesNothing) {
    const std::string whole = std::string(valid) + "Bonus = 1500\n";
    write(whole);
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    std::vector<std::string> warnings;
    settings.apply("Korvath", table.data(), warnings);
    settings.remember("Korvath", table.data());
    settings.setScale(2);
    // A save that tried to write would fail here.
    scopedSteps noWrites([](const std::string& step) { return step == "create" ? EACCES : 0; });
    EXPECT_TRUE(settings.save()) << settings.error;
    EXPECT_EQ(readWhole(file()), whole);
}

TEST_F(settingsFile, twoLaunchersSavingKeepEachOthersChoices) {
    write(valid);
    launcherSettings a(file()), b(file());
    ASSERT_TRUE(a.load());
    ASSERT_TRUE(b.load());
    a.setScale(3);
    ASSERT_TRUE(a.save()) << a.error;
    std::vector<gameOption> table = sampleOptions();
    table[1].current = 0;
    b.remember("Korvath", table.data());
    b.setPlayerName("Ada");
    ASSERT_TRUE(b.save()) << b.error;
    launcherSettings after(file());
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.scale(), 3);
    EXPECT_EQ(after.choice("Korvath", "Volume"), "OFF");
    EXPECT_EQ(after.playerName(), "Ada");
}

// Launcher B is open while launcher A saves a choice; whatever B then saves leaves A's
// choice in the file unless the player chose otherwise in B. B's own view of the file is
// what it loaded, and what it saved since includes what A wrote.
struct otherLauncherCase {
    const char* what;
    // What the player does in B, and what B saves, after A saved.
    std::function<void(launcherSettings& b, std::vector<gameOption>& table)> inB;
    std::string bonus, volume, mute;  // the file's after B's last save
    int scale;
};

void PrintTo(const otherLauncherCase& c, std::ostream* out) { *out << c.what; }

class otherLauncherOpen : public settingsFile, public ::testing::WithParamInterface<otherLauncherCase> {};

// A game started and left, as the title screen saves the choices each time.
void leaveAGame(launcherSettings& b, std::vector<gameOption>& table) {
    b.remember("Korvath", table.data());
    b.setScale(2);
    EXPECT_TRUE(b.save()) << b.error;
}

TEST_P(otherLauncherOpen, keepsWhatTheOtherSavedUnlessThePlayerChoseHere) {
    write("[gamehost]\nformat = 1\nscale = 2\nmute = no\n\n[Korvath]\nBonus = 1500\nVolume = MID\n");
    launcherSettings a(file()), b(file());
    ASSERT_TRUE(a.load());
    ASSERT_TRUE(b.load());
    std::vector<gameOption> tableA = sampleOptions(), tableB = sampleOptions();
    std::vector<std::string> warnings;
    a.apply("Korvath", tableA.data(), warnings);
    b.apply("Korvath", tableB.data(), warnings);
    ASSERT_EQ(tableB[2].current, 2);  // 1500 in both
    tableA[2].current = 3;            // A's player picks 2000
    a.remember("Korvath", tableA.data());
    a.setScale(3);
    ASSERT_TRUE(a.save()) << a.error;

    GetParam().inB(b, tableB);
    launcherSettings after(file());
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.choice("Korvath", "Bonus"), GetParam().bonus);
    EXPECT_EQ(after.choice("Korvath", "Volume"), GetParam().volume);
    EXPECT_EQ(after.muted(), GetParam().mute == "yes");
    EXPECT_EQ(after.scale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(
    cases, otherLauncherOpen,
    ::testing::Values(
        otherLauncherCase{"changingNothing",
                          [](launcherSettings& b, std::vector<gameOption>& table) {
                              leaveAGame(b, table);
                              leaveAGame(b, table);
                          },
                          "2000", "MID", "no", 3},
        otherLauncherCase{"onlyPressingM",
                          [](launcherSettings& b, std::vector<gameOption>& table) {
                              b.setMuted(true);
                              EXPECT_TRUE(b.save()) << b.error;
                              leaveAGame(b, table);
                          },
                          "2000", "MID", "yes", 3},
        // Pressed twice before anything was saved: nothing of B's to write.
        otherLauncherCase{"pressingMTwice",
                          [](launcherSettings& b, std::vector<gameOption>& table) {
                              b.setMuted(true);
                              b.setMuted(false);
                              leaveAGame(b, table);
                          },
                          "2000", "MID", "no", 3},
        otherLauncherCase{"choosingAnotherOption",
                          [](launcherSettings& b, std::vector<gameOption>& table) {
                              leaveAGame(b, table);
                              table[1].current = 0;
                              leaveAGame(b, table);
                          },
                          "2000", "OFF", "no", 3},
        // The player's choice here is the latest one made, and it counts.
        otherLauncherCase{"choosingTheSameOption",
                          [](launcherSettings& b, std::vector<gameOption>& table) {
                              leaveAGame(b, table);
                              table[2].current = 1;
                              leaveAGame(b, table);
                          },
                          "1000", "MID", "no", 3}),
    [](const ::testing::TestParamInfo<otherLauncherCase>& info) { return std::string(info.param.what); });

// Lines above the first [section] are the launcher's own (Allegro reads them as the section
// without a name, and the header may be left out): they count from the first start, and the
// same after a save has put the header above them.
TEST_F(settingsFile, linesBeforeAnyHeaderAreTheLaunchersOwnBeforeAndAfterASave) {
    write("fullscreen = yes\nmute = yes\n\n[Korvath]\nVolume = LOW\n");
    launcherSettings first(file());
    ASSERT_TRUE(first.load()) << first.warning;
    EXPECT_TRUE(first.fullScreen());
    EXPECT_TRUE(first.muted());
    first.setScale(3);
    ASSERT_TRUE(first.save()) << first.error;
    EXPECT_EQ(readWhole(file()),
              "[gamehost]\nformat = 1\nscale = 3\n\nfullscreen = yes\nmute = yes\n\n[Korvath]\nVolume = LOW\n");
    launcherSettings second(file());
    ASSERT_TRUE(second.load()) << second.warning;
    EXPECT_TRUE(second.fullScreen());
    EXPECT_TRUE(second.muted());
    EXPECT_EQ(second.scale(), 3);
    EXPECT_EQ(second.choice("Korvath", "Volume"), "LOW");
}

// A change to a line above any header changes that line, and adds no second one.
TEST_F(settingsFile, aLineBeforeAnyHeaderIsChangedWhereItIs) {
    write("fullscreen = yes\n\n[Korvath]\nVolume = LOW\n");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load()) << settings.warning;
    settings.setFullScreen(false);
    ASSERT_TRUE(settings.save()) << settings.error;
    EXPECT_EQ(readWhole(file()), "[gamehost]\nformat = 1\n\nfullscreen = no\n\n[Korvath]\nVolume = LOW\n");
}

// Each line goes back with the break it came with: a file whose lines end in different
// ways (edited on two systems) keeps every carriage return, on lines left alone and on a
// line whose value changed; a new line takes the file's first break.
TEST_F(settingsFile, eachLineKeepsItsOwnLineBreak) {
    write("[gamehost]\nformat = 1\nscale = 2\r\n# mine\r\n\n[Korvath]\r\nVolume = HIGH\r\nBonus = 500");
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load()) << settings.warning;
    settings.setScale(3);
    settings.setPlayerName("Ada");
    ASSERT_TRUE(settings.save()) << settings.error;
    EXPECT_EQ(readWhole(file()),
              "[gamehost]\nformat = 1\nscale = 3\r\n# mine\r\nplayer = Ada\n\n[Korvath]\r\nVolume = HIGH\r\nBonus = 500\n");
}

// A failure to save is for the screen once: the same one again has nothing new to say, and
// after a save that worked a failure is new again.
TEST_F(settingsFile, aFailureToSaveIsToldOnceUntilASaveWorks) {
    write(valid);
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::string first;
    for (int scale : {3, 4}) {
        settings.setScale(scale);
        scopedSteps full([](const std::string& step) { return step == "create" ? ENOSPC : 0; });
        EXPECT_FALSE(settings.save());
        std::string told = settings.errorToShow();
        if (scale == 3) {
            EXPECT_NE(told.find("No space left on device"), std::string::npos) << told;
            first = told;
        } else {
            EXPECT_EQ(told, "") << "said twice";
        }
    }
    ASSERT_TRUE(settings.save()) << settings.error;
    EXPECT_EQ(settings.errorToShow(), "");
    settings.setScale(5);
    {
        scopedSteps full([](const std::string& step) { return step == "create" ? ENOSPC : 0; });
        EXPECT_FALSE(settings.save());
    }
    EXPECT_EQ(settings.errorToShow(), first);
}

TEST_F(settingsFile, allegrosOwnConfigurationIsLeftAlone) {
    static const char own[] = "[sound]\ndigi_card = none\n";
    set_config_data(own, sizeof own - 1);
    write(valid);
    launcherSettings settings(file());
    ASSERT_TRUE(settings.load());
    std::vector<gameOption> table = sampleOptions();
    settings.remember("Korvath", table.data());
    ASSERT_TRUE(settings.save()) << settings.error;
    EXPECT_STREQ(get_config_string("sound", "digi_card", "gone"), "none");
    EXPECT_STREQ(get_config_string("Korvath", "Volume", "absent"), "absent");
    set_config_data("", 0);
}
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
