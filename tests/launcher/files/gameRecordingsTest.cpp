// The recordings of games played from the title: an entry finds its game's recording by its
// date and score, and the bound keeps the last games only, never an entry's, never a game
// still being played, never a file that is not one of ours.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gameRecordings.h"
#include "pathTools.h"
#include "scoreFixture.h"

namespace {

// The errno every hard link fails with while a test has it set, as on a file system that
// has none; 0: links work.
int linksFailWith = 0;

}  // namespace

// A program's own link() and linkat() come before the C library's: they fail as asked, or do
// what the kernel does.
extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (linksFailWith) {
        errno = linksFailWith;
        return -1;
    }
    return static_cast<int>(syscall(SYS_linkat, fromDir, from, toDir, to, flags));
}
extern "C" int link(const char* from, const char* to) { return linkat(AT_FDCWD, from, AT_FDCWD, to, 0); }

namespace {

struct typedDate {
    const char* date;
    bool findsOne;
};

TEST(recordingNames, anEntryFindsTheRecordingOfTheGameThatEndedWhenItIsDated) {
    gameRecordings kept("/data/Korvath/recordings");
    scoreEntry entry;
    entry.score = 1250;
    entry.date = scoreTable::isoDate(someDay);
    EXPECT_EQ(kept.fileOf(entry), kept.finishedPath(someDay, 1250));
    EXPECT_EQ(kept.fileOf(entry), "/data/Korvath/recordings/20261217T093320Z-1250.rec");
    entry.score = 1251;
    EXPECT_NE(kept.fileOf(entry), kept.finishedPath(someDay, 1250)) << "another score is another game";
    entry.score = 1250;
    entry.date = scoreTable::isoDate(someDay + 1);
    EXPECT_NE(kept.fileOf(entry), kept.finishedPath(someDay, 1250)) << "another second is another game";
}

TEST(recordingNames, datesTypedByHandWithoutTheSecondFindNone) {
    gameRecordings kept("/data/K/recordings");
    const typedDate cases[] = {
        {"2026-12-17T09:33:20Z", true},      {"2026-12-17", false},
        {"2026-12-17T09:33Z", false},        {"2026-12-17T09:33:20+01:00", false},
        {"2026-12-17T09:33:2xZ", false},     {"../../etc/passwdxxxxx", false},
        {"", false},
    };
    for (const typedDate& c : cases) {
        scoreEntry entry;
        entry.score = 10;
        entry.date = c.date;
        std::string file = kept.fileOf(entry);
        EXPECT_EQ(!file.empty(), c.findsOne) << c.date;
        if (!file.empty()) {
            EXPECT_EQ(file.find(".."), std::string::npos);
        }
    }
}

TEST(recordingNames, keepingNamesTheGameAfterItsEndAndNeverGivesTwoGamesOneName) {
    scratchFolder folder;
    gameRecordings kept(folder / "recordings");
    ASSERT_TRUE(kept.prepare()) << kept.error;
    writeWhole(kept.playingPath(1), "first");
    std::time_t ended = someDay;
    std::string named = kept.keep(kept.playingPath(1), ended, 300);
    EXPECT_EQ(named, kept.finishedPath(someDay, 300));
    EXPECT_EQ(ended, someDay);
    EXPECT_EQ(readWhole(named), "first");
    EXPECT_FALSE(pathTools::exists(kept.playingPath(1)));
    // Another game of the same score ending in the same second (another launcher's) never
    // replaces it: it takes the next free second, which its entry is then dated with.
    writeWhole(kept.playingPath(2), "second");
    std::time_t alsoEnded = someDay;
    std::string second = kept.keep(kept.playingPath(2), alsoEnded, 300);
    EXPECT_EQ(alsoEnded, someDay + 1);
    EXPECT_EQ(second, kept.finishedPath(someDay + 1, 300));
    EXPECT_EQ(readWhole(named), "first");
    EXPECT_EQ(readWhole(second), "second");
    scoreEntry entry{300, "BOB", scoreTable::isoDate(alsoEnded)};
    EXPECT_EQ(kept.fileOf(entry), second);
}

// Where a hard link cannot be made the recording is renamed, and still never over another
// game's.
TEST(recordingNames, withoutHardLinksTheRecordingIsRenamedNeverOverAnother) {
    for (int failure : {EPERM, EXDEV, ENOSYS, EMLINK, EOPNOTSUPP}) {
        scratchFolder folder;
        gameRecordings kept(folder / "recordings");
        ASSERT_TRUE(kept.prepare()) << kept.error;
        writeWhole(kept.playingPath(1), "first");
        writeWhole(kept.playingPath(2), "second");
        linksFailWith = failure;
        std::time_t ended = someDay, alsoEnded = someDay;
        std::string named = kept.keep(kept.playingPath(1), ended, 300);
        std::string firstError = kept.error;
        std::string second = kept.keep(kept.playingPath(2), alsoEnded, 300);
        linksFailWith = 0;
        std::string why = std::strerror(failure);
        EXPECT_EQ(named, kept.finishedPath(someDay, 300)) << why;
        EXPECT_EQ(firstError, "") << why;
        EXPECT_EQ(kept.error, "") << why;
        EXPECT_EQ(ended, someDay) << why;
        EXPECT_EQ(alsoEnded, someDay + 1) << why;
        EXPECT_EQ(second, kept.finishedPath(someDay + 1, 300)) << why;
        EXPECT_EQ(readWhole(named), "first") << why;
        EXPECT_EQ(readWhole(second), "second") << why;
        EXPECT_FALSE(pathTools::exists(kept.playingPath(1))) << why;
        EXPECT_FALSE(pathTools::exists(kept.playingPath(2))) << why;
    }
}

// A folder so deep that the recording's final name is past the system's limit on a path,
// though the name it was played under is not: it stays, and the player is told why.
TEST(recordingNames, aNamePastThePathLimitIsSaidNotSilentlyLeft) {
    scratchFolder folder;
    const std::size_t finishedName = std::string("20261217T093320Z-300.rec").size();
    // The folder's path then ends one byte too long for the finished name, never for the
    // playing one ("playing-" and a process ID are shorter).
    const std::size_t deep = PATH_MAX - finishedName;
    std::string where = folder.path;
    while (where.size() < deep) {
        std::size_t room = deep - where.size() - 1;
        where += "/" + std::string(std::min<std::size_t>(room, 200), 'd');
        ASSERT_EQ(mkdir(where.c_str(), 0755), 0) << std::strerror(errno);
    }
    ASSERT_EQ(where.size(), deep);
    gameRecordings kept(where);
    std::string playing = kept.playingPath(1);
    ASSERT_LT(playing.size(), static_cast<std::size_t>(PATH_MAX));
    ASSERT_GE(kept.finishedPath(someDay, 300).size(), static_cast<std::size_t>(PATH_MAX));
    writeWhole(playing, "played");
    std::time_t ended = someDay;
    EXPECT_EQ(kept.keep(playing, ended, 300), playing);
    EXPECT_NE(kept.error.find("could not be kept"), std::string::npos) << kept.error;
    EXPECT_NE(kept.error.find("longer than the system takes"), std::string::npos) << kept.error;
    EXPECT_EQ(readWhole(playing), "played");
    // A name taken for every second of the minute after is said too.
    gameRecordings shallow(folder / "recordings");
    ASSERT_TRUE(shallow.prepare());
    for (int later = 0; later < 60; ++later) writeWhole(shallow.finishedPath(someDay + later, 300), "other");
    writeWhole(shallow.playingPath(1), "mine");
    ended = someDay;
    EXPECT_EQ(shallow.keep(shallow.playingPath(1), ended, 300), shallow.playingPath(1));
    EXPECT_NE(shallow.error.find("could not be kept"), std::string::npos) << shallow.error;
    EXPECT_EQ(readWhole(shallow.finishedPath(someDay, 300)), "other");
}

TEST(recordingNames, aPlaceOfTheTableFindsItsRecordingOrSaysWhyNot) {
    scratchFolder folder;
    gameRecordings kept(folder / "recordings");
    ASSERT_TRUE(kept.prepare());
    std::vector<scoreEntry> table(2);
    table[0] = {900, "ADA", scoreTable::isoDate(someDay)};
    table[1] = {500, "BOB", "2026-12-01"};
    writeWhole(kept.finishedPath(someDay, 900), "x");
    EXPECT_EQ(kept.ofPlace(table, 0, "Korvath"), kept.finishedPath(someDay, 900));
    EXPECT_EQ(kept.watchable(table), (std::vector<bool>{true, false}));
    struct { int place; const char* says; } refused[] = {
        {1, "entry 2 of the high scores of Korvath (500, BOB) has no recording"},
        {2, "there is no entry 3 in the high scores of Korvath: it has 2 entries"},
        {-1, "there is no entry 0"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(kept.ofPlace(table, c.place, "Korvath"), "");
        EXPECT_NE(kept.error.find(c.says), std::string::npos) << kept.error;
    }
    EXPECT_EQ(kept.ofPlace({}, 0, "Korvath"), "");
    EXPECT_EQ(kept.error, "there are no high scores of Korvath yet");
}

// A folder of recordings made by hand, each given its age.
class recordingBound : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kept.prepare()) << kept.error; }

    // A file of `bytes` (sparse: the bound counts what the file says it holds) last
    // changed `age` seconds before someDay.
    std::string make(const std::string& name, long long bytes, int age) {
        std::string path = kept.folder() + "/" + name;
        writeWhole(path, "");
        EXPECT_EQ(truncate(path.c_str(), bytes), 0);
        struct timeval times[2];
        times[0].tv_sec = times[1].tv_sec = someDay - age;
        times[0].tv_usec = times[1].tv_usec = 0;
        EXPECT_EQ(utimes(path.c_str(), times), 0);
        return path;
    }
    // The finished game that ended `age` seconds before someDay.
    std::string game(int age, long long bytes = 1000) {
        return make(pathTools::lastPart(kept.finishedPath(someDay - age, 100)), bytes, age);
    }
    std::vector<std::string> left() const {
        std::vector<std::string> names;
        for (const std::string& name : listFolder(kept.folder())) names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    scratchFolder folder;
    gameRecordings kept{folder / "recordings"};
};

TEST_F(recordingBound, keepsTheLastTenGamesAndRemovesTheOldest) {
    std::vector<std::string> games;
    for (int age = 12; age >= 1; --age) games.push_back(game(age * 60));
    std::string newest = game(0);
    EXPECT_EQ(kept.prune({}, newest), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pathTools::exists(games[i])) << "old game " << i;
    for (std::size_t i = 3; i < games.size(); ++i) EXPECT_TRUE(pathTools::exists(games[i])) << "recent game " << i;
    EXPECT_TRUE(pathTools::exists(newest));
    EXPECT_EQ(left().size(), static_cast<std::size_t>(gameRecordings::keptGames));
}

TEST_F(recordingBound, keepsNoMoreThanTheDiskBoundOldestFirst) {
    const long long third = gameRecordings::keptBytes / 3;
    std::string oldSmall = game(400, 100);
    std::string big = game(300, third + 1);
    std::string middle = game(200, third);
    std::string recent = game(100, third);
    std::string newest = game(0, 10);
    EXPECT_EQ(kept.prune({}, newest), 2);
    EXPECT_TRUE(pathTools::exists(newest));
    EXPECT_TRUE(pathTools::exists(recent));
    EXPECT_TRUE(pathTools::exists(middle));
    EXPECT_FALSE(pathTools::exists(big)) << "over the bound";
    EXPECT_FALSE(pathTools::exists(oldSmall)) << "older than one that did not fit, though it would fit";
}

TEST_F(recordingBound, theGameJustPlayedStaysWhateverItsSize) {
    std::string older = game(60);
    std::string huge = game(0, gameRecordings::keptBytes * 2);
    EXPECT_EQ(kept.prune({}, huge), 1);
    EXPECT_TRUE(pathTools::exists(huge));
    EXPECT_FALSE(pathTools::exists(older));
}

TEST_F(recordingBound, neverRemovesAnEntrysRecordingOrWhatIsNotOurs) {
    std::vector<scoreEntry> table;
    std::vector<std::string> entries;
    // Twelve old entries, over both bounds together.
    for (int i = 0; i < 12; ++i) {
        int age = 100000 + i;
        table.push_back({100, "ACE", scoreTable::isoDate(someDay - age)});
        entries.push_back(game(age, gameRecordings::keptBytes / 4));
    }
    std::string newest = game(0);
    std::string notes = make("notes.txt", 10, 500000);
    std::string otherRec = make("my-best-game.rec", 10, 500000);
    ASSERT_EQ(mkdir((kept.folder() + "/20200101T000000Z-5.rec").c_str(), 0755), 0);
    EXPECT_EQ(kept.prune(table, newest), 0);
    for (const std::string& entry : entries) EXPECT_TRUE(pathTools::exists(entry)) << entry;
    EXPECT_TRUE(pathTools::exists(notes));
    EXPECT_TRUE(pathTools::exists(otherRec));
    EXPECT_TRUE(pathTools::isFolder(kept.folder() + "/20200101T000000Z-5.rec"));
}

TEST_F(recordingBound, aGameAnotherLauncherIsPlayingStaysAndOneWhoseLauncherIsGoneCounts) {
    // A process that has ended: its pid is free (and, so soon, not yet given to another).
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    std::vector<std::string> games;
    for (int age = 10; age >= 1; --age) games.push_back(game(age));
    std::string playing = make("playing-" + std::to_string(getppid()) + "-1.rec", 10, 1000);
    std::string abandoned = make("playing-" + std::to_string(gone) + "-3.rec", 10, 1000);
    std::string newest = game(0);
    kept.prune({}, newest);
    EXPECT_TRUE(pathTools::exists(playing)) << "its launcher still writes it";
    EXPECT_FALSE(pathTools::exists(abandoned)) << "a game cut short counts as a game, the oldest here";
    EXPECT_FALSE(pathTools::exists(games[0])) << "eleven games: the oldest goes";
}

}  // namespace
