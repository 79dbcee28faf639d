// Saving the high scores: launchers that save into one table keep each other's entries and
// take turns at the lock, a table that cannot be read is never written over (the new entry is
// kept beside it), and a save that fails says why, naming the table.
#include <fcntl.h>
#include <sys/wait.h>

#include <cerrno>
#include <climits>
#include <functional>
#include <memory>

#include "fileFaults.h"
#include "fileLock.h"
#include "pathTools.h"
#include "scoreTable.h"

namespace {

const std::time_t someDay = 1797500000;  // 2026-12-17T09:33:20Z

std::vector<std::string> namesOf(const std::vector<scoreEntry>& entries) {
    std::vector<std::string> names;
    for (const scoreEntry& e : entries) names.push_back(e.name);
    return names;
}

std::vector<std::string> namesOn(const std::string& file) {
    scoreTable table(file);
    EXPECT_TRUE(table.load()) << table.warning;
    return namesOf(table.entries());
}

// 1000, 900, ... down to `last`, named P1000, P900, ...
std::string tableText(int last) {
    std::string text;
    for (int s = 1000; s >= last; s -= 100) text += std::to_string(s) + "\tP" + std::to_string(s) + "\t2026-01-02\n";
    return text;
}

class scopedPatience {
public:
    explicit scopedPatience(int tries) : old(fileLock::patience) { fileLock::patience = tries; }
    ~scopedPatience() { fileLock::patience = old; }

private:
    int old;
};

class sharedTable : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mkdir((folder / "korvath").c_str(), 0755), 0); }
    std::string file() const { return folder / "korvath/scores.txt"; }
    scratchFolder folder;
};

struct twoLaunchersCase {
    const char* what;
    std::string onDisk;                  // the table both launchers read as their games end
    int scoreA, scoreB;                  // A saves first, then B
    std::vector<std::string> names;      // the table after both saved
    int placeB;                          // where B's entry stands after its save
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const twoLaunchersCase& c, std::ostream* out) { *out << c.what; }

class twoLaunchers : public sharedTable, public ::testing::WithParamInterface<twoLaunchersCase> {};

TEST_P(twoLaunchers, savingIntoOneTableKeepsTheBestOfBoth) {
    const twoLaunchersCase& c = GetParam();
    writeWhole(file(), c.onDisk);
    scoreTable a(file()), b(file());
    ASSERT_TRUE(a.load()) << a.warning;
    ASSERT_TRUE(b.load()) << b.warning;
    ASSERT_GE(a.insert(c.scoreA, "AAA", someDay), 0);
    ASSERT_GE(b.insert(c.scoreB, "BBB", someDay + 1), 0);
    ASSERT_TRUE(a.save()) << a.error;
    ASSERT_TRUE(b.save()) << b.error;
    EXPECT_EQ(namesOn(file()), c.names);
    // B shows the table as it saved it, and its entry where it now stands.
    EXPECT_EQ(namesOf(b.entries()), c.names);
    EXPECT_EQ(b.lastPlace(), c.placeB);
}

INSTANTIATE_TEST_SUITE_P(
    cases, twoLaunchers,
    ::testing::Values(
        twoLaunchersCase{"both enter", "500\tOld\t2026-01-02\n", 300, 700, {"BBB", "Old", "AAA"}, 0},
        twoLaunchersCase{"into an empty table", "", 300, 700, {"BBB", "AAA"}, 0},
        // The entry saved first got there first.
        twoLaunchersCase{"equal scores", "", 100, 100, {"AAA", "BBB"}, 1},
        twoLaunchersCase{"a full table", tableText(100), 550, 250,
                         {"P1000", "P900", "P800", "P700", "P600", "AAA", "P500", "P400", "P300", "BBB"}, 9},
        // B's score beat the table B read, not the one A left.
        twoLaunchersCase{"pushed out by the other's entry", tableText(100), 550, 150,
                         {"P1000", "P900", "P800", "P700", "P600", "AAA", "P500", "P400", "P300", "P200"}, -1}),
    caseNamedByWhat());

TEST_F(sharedTable, aSaveNeverWritesWhileAnotherLauncherHoldsTheLock) {
    writeWhole(file(), "500\tOld\t2026-01-02\n");
    scoreTable table(file());
    ASSERT_TRUE(table.load());
    table.insert(700, "New", someDay);
    fileLock other;
    std::string why;
    ASSERT_TRUE(other.acquire(file(), why)) << why;
    ASSERT_TRUE(other.held());
    {
        scopedPatience once(1);
        EXPECT_FALSE(table.save());
    }
    EXPECT_NE(table.error.find("busy"), std::string::npos) << table.error;
    EXPECT_NE(table.error.find(file()), std::string::npos) << table.error;
    EXPECT_EQ(readWhole(file()), "500\tOld\t2026-01-02\n");
    other.release();
    // The entry waited, and goes in with the next save.
    EXPECT_TRUE(table.save()) << table.error;
    EXPECT_EQ(namesOn(file()), (std::vector<std::string>{"New", "Old"}));
}

TEST_F(sharedTable, aLauncherWaitingForTheLockSavesIntoWhatTheHolderWrote) {
    fileLock holder;
    std::string why;
    ASSERT_TRUE(holder.acquire(file(), why)) << why;
    int waiting[2];
    ASSERT_EQ(pipe(waiting), 0);
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        close(waiting[0]);
        // The lock belongs to the file the parent opened; the child's copy of it must not keep
        // it locked once the parent lets go (closing a copy leaves the lock to the parent).
        holder.release();
        // Waits as long as it takes: the parent lets go once it has seen the child wait.
        fileLock::patience = INT_MAX;
        scopedSteps steps([&](const std::string& step) {
            if (step == "lock busy") {
                char c = 'w';
                if (::write(waiting[1], &c, 1) != 1) _exit(4);
            }
            return 0;
        });
        scoreTable b(file());
        b.load();
        b.insert(700, "BBB", someDay);
        _exit(b.save() ? 0 : 3);
    }
    ASSERT_GT(child, 0);
    close(waiting[1]);
    char c = 0;
    // 0 bytes: the child ended without waiting for the lock.
    ssize_t got = read(waiting[0], &c, 1);
    close(waiting[0]);
    EXPECT_EQ(got, 1) << "the second launcher did not wait for the lock";
    // Meanwhile the holder finishes its own save.
    EXPECT_TRUE(atomicFile::write(file(), "300\tAAA\t2026-12-17T09:33:20Z\n", why)) << why;
    holder.release();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(namesOn(file()), (std::vector<std::string>{"BBB", "AAA"}));
}

// Ways a table can be there and yet not be read. Permission bits stop nobody running as
// root, so the read error is also injected, which stops everybody.
enum class unreadable { noPermission, readError, folder };

struct unreadableCase {
    const char* what;
    unreadable how;
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const unreadableCase& c, std::ostream* out) { *out << c.what; }

class unreadableTable : public sharedTable, public ::testing::WithParamInterface<unreadableCase> {};

TEST_P(unreadableTable, isNeverWrittenOverAndTheNewEntryIsKeptBesideIt) {
    const unreadable how = GetParam().how;
    if (how == unreadable::noPermission && geteuid() == 0) GTEST_SKIP() << "root reads files of any mode";
    const std::string nine = tableText(200);
    if (how == unreadable::folder) {
        ASSERT_EQ(mkdir(file().c_str(), 0755), 0);
    } else {
        writeWhole(file(), nine);
    }
    if (how == unreadable::noPermission) {
        ASSERT_EQ(chmod(file().c_str(), 0), 0);
    }
    std::unique_ptr<scopedSteps> readError;
    if (how == unreadable::readError) {
        readError.reset(new scopedSteps([](const std::string& step) { return step == "read" ? EIO : 0; }));
    }

    scoreTable table(file());
    EXPECT_FALSE(table.load());
    EXPECT_NE(table.warning.find("kept beside it rather than written over it"), std::string::npos) << table.warning;
    EXPECT_NE(table.warning.find(file()), std::string::npos) << table.warning;
    EXPECT_TRUE(table.entries().empty());
    EXPECT_EQ(table.insert(500, "New", someDay), 0);

    EXPECT_FALSE(table.save(someDay));
    std::string kept = file() + ".unsaved-20261217-093320";
    EXPECT_EQ(table.keptIn, kept);
    EXPECT_EQ(table.error.find('\n'), std::string::npos) << "one line";
    EXPECT_NE(table.error.find("left as it is"), std::string::npos) << table.error;
    EXPECT_NE(table.error.find(kept), std::string::npos) << table.error;
    EXPECT_EQ(readWhole(kept), "500\tNew\t2026-12-17T09:33:20Z\n");
    // Saving again has nothing new to keep.
    EXPECT_FALSE(table.save(someDay));
    EXPECT_FALSE(pathTools::exists(kept + "-2"));
    readError.reset();

    if (how == unreadable::folder) {
        EXPECT_TRUE(pathTools::isFolder(file()));
        EXPECT_TRUE(listFolder(file()).empty());
    } else {
        if (how == unreadable::noPermission) {
            EXPECT_EQ(modeOf(file()), 0u) << "the mode is the player's business";
            ASSERT_EQ(chmod(file().c_str(), 0644), 0);
        }
        EXPECT_EQ(readWhole(file()), nine) << "the table is what it was";
    }
}

INSTANTIATE_TEST_SUITE_P(cases, unreadableTable,
                         ::testing::Values(unreadableCase{"noPermission", unreadable::noPermission},
                                           unreadableCase{"readError", unreadable::readError},
                                           unreadableCase{"folder", unreadable::folder}),
                         [](const ::testing::TestParamInfo<unreadableCase>& info) { return info.param.what; });

// A full disk, met at each step of a save: the table on the disk stays as it was, the message
// names the table (not a temporary file that is gone) and the disk's own words, nothing is
// left behind, and the entry goes in once the disk has room.
class fullDisk : public sharedTable, public ::testing::WithParamInterface<const char*> {};

TEST_P(fullDisk, saysSoNamingTheTableAndLosesNothing) {
    const std::string step = GetParam();
    writeWhole(file(), tableText(800));
    scoreTable table(file());
    ASSERT_TRUE(table.load());
    table.insert(5000, "After", someDay);
    {
        scopedSteps full([&](const std::string& now) { return now == step ? ENOSPC : 0; });
        EXPECT_FALSE(table.save());
    }
    EXPECT_NE(table.error.find("cannot save the high scores"), std::string::npos) << table.error;
    EXPECT_NE(table.error.find(file() + ": No space left on device"), std::string::npos) << table.error;
    EXPECT_EQ(table.error.find(".saving-"), std::string::npos) << table.error;
    EXPECT_EQ(readWhole(file()), tableText(800));
    EXPECT_TRUE(leftovers(folder / "korvath").empty());
    EXPECT_TRUE(table.save()) << table.error;
    EXPECT_EQ(namesOn(file()), (std::vector<std::string>{"After", "P1000", "P900", "P800"}));
}

INSTANTIATE_TEST_SUITE_P(steps, fullDisk, ::testing::Values("lock", "create", "write", "write more", "flush", "rename"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

// A score whose save failed outlives the panel that took it: the table is gone with the
// panel, so the score waits in scores.txt.unsaved-DATE beside the table, in the table's own
// form. A later save of a table that still has it puts it in and removes that file; a table
// read anew (the next game's) finds the table as it was, and the score beside it.
struct failedSave {
    const char* what;
    std::function<int(const std::string& step, int& renames)> fault;  // for atomicFile's steps
    bool lockHeld;                                                   // another launcher has the lock
};

void PrintTo(const failedSave& c, std::ostream* out) { *out << c.what; }

class failedScoreSave : public sharedTable, public ::testing::WithParamInterface<failedSave> {};

TEST_P(failedScoreSave, keepsTheScoreBesideTheTableUntilASaveWorks) {
    writeWhole(file(), tableText(800));
    scoreTable table(file());
    ASSERT_TRUE(table.load());
    table.insert(5000, "Kept", someDay);
    fileLock other;
    std::string why;
    if (GetParam().lockHeld) {
        ASSERT_TRUE(other.acquire(file(), why)) << why;
    }
    {
        scopedPatience once(1);
        int renames = 0;
        scopedSteps fault([&](const std::string& step) { return GetParam().fault(step, renames); });
        EXPECT_FALSE(table.save(someDay));
    }
    other.release();
    std::string kept = file() + ".unsaved-20261217-093320";
    EXPECT_EQ(table.keptIn, kept);
    EXPECT_NE(table.error.find("kept in " + kept), std::string::npos) << table.error;
    EXPECT_EQ(readWhole(file()), tableText(800));
    EXPECT_TRUE(leftovers(folder / "korvath").empty());
    // The player leaves the panel: the next game's table still has the old entries, and the
    // score is where the message said.
    EXPECT_EQ(namesOn(kept), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(namesOn(file()), (std::vector<std::string>{"P1000", "P900", "P800"}));

    // While the panel is still up, the next save puts it in and clears what waited.
    ASSERT_TRUE(table.save(someDay)) << table.error;
    EXPECT_EQ(namesOn(file()), (std::vector<std::string>{"Kept", "P1000", "P900", "P800"}));
    EXPECT_FALSE(pathTools::exists(kept));
}

INSTANTIATE_TEST_SUITE_P(
    cases, failedScoreSave,
    ::testing::Values(
        failedSave{"anotherLauncherKeepsTheLock", [](const std::string&, int&) { return 0; }, true},
        // The table's own rename fails (a full disk that frees a little); the small file beside it goes.
        failedSave{"theTablesRenameFails",
                   [](const std::string& step, int& renames) { return step == "rename" && ++renames == 1 ? ENOSPC : 0; },
                   false},
        failedSave{"theTablesFlushFails",
                   [](const std::string& step, int& renames) { return step == "flush" && ++renames == 1 ? EIO : 0; },
                   false}),
    [](const ::testing::TestParamInfo<failedSave>& info) { return std::string(info.param.what); });

// When even the file beside the table cannot be written, the message says so, and the score
// still goes in with the next save of the table that has it.
TEST_F(sharedTable, aScoreThatCannotBeKeptAnywhereSaysSoAndWaits) {
    writeWhole(file(), tableText(800));
    scoreTable table(file());
    ASSERT_TRUE(table.load());
    table.insert(5000, "Waits", someDay);
    {
        scopedSteps full([](const std::string& step) { return step == "create" ? ENOSPC : 0; });
        EXPECT_FALSE(table.save(someDay));
    }
    EXPECT_TRUE(table.keptIn.empty());
    EXPECT_NE(table.error.find("could not be kept beside it either"), std::string::npos) << table.error;
    EXPECT_EQ(sortedFolder(folder / "korvath"), (std::vector<std::string>{".scores.txt.lock", "scores.txt"}));
    ASSERT_TRUE(table.save(someDay)) << table.error;
    EXPECT_EQ(namesOn(file()), (std::vector<std::string>{"Waits", "P1000", "P900", "P800"}));
}

}  // namespace
