// What every save of the launcher's files (high scores, settings) promises: the file keeps its
// mode (a new one gets 0644 less the umask), a save killed at any step leaves the file whole,
// old or new, and the next save clears the temporary file it left, but never one that a
// launcher still running is writing.
#include <functional>

#include "fileFaults.h"
#include "launcherSettings.h"
#include "scoreTable.h"

namespace {

const std::time_t someDay = 1797500000;  // 2026-12-17T09:33:20Z

// One of the launcher's files and a change to it that a launcher saves.
struct savedFile {
    const char* what;
    std::string name;                           // in its folder
    std::string oldText;                        // what the file holds before the save
    std::function<bool(const std::string&)> save;  // loads the file at the path, changes it, saves
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const savedFile& c, std::ostream* out) { *out << c.what; }

std::vector<savedFile> savedFiles() {
    return {
        {"scores", "scores.txt", "900\tAda\t2026-01-02T10:00:00Z\n400\tBob\t2026-01-03T10:00:00Z\n",
         [](const std::string& path) {
             scoreTable table(path);
             table.load();
             table.insert(500, "Cy", someDay);
             return table.save(someDay);
         }},
        {"settings", "gamehost.cfg", "[gamehost]\nformat = 1\nscale = 2\n\n[Korvath]\nVolume = HIGH\n",
         [](const std::string& path) {
             launcherSettings settings(path);
             settings.load();
             settings.setScale(5);
             return settings.save();
         }},
    };
}

std::string nameOf(const savedFile& file) { return file.what; }

struct modeCase {
    const char* what;
    mode_t mask;
    int existing;   // the mode of the file before the save; -1: there is none
    mode_t expected;
};

// Named in test output by what it is, not by its bytes.
void PrintTo(const modeCase& c, std::ostream* out) { *out << c.what; }

class savedMode : public ::testing::TestWithParam<std::tuple<savedFile, modeCase>> {};

TEST_P(savedMode, isTheFilesOwnOrTheUsualOneLessTheUmask) {
    const savedFile& file = std::get<0>(GetParam());
    const modeCase& c = std::get<1>(GetParam());
    scratchFolder folder;
    std::string path = folder / file.name;
    if (c.existing >= 0) {
        writeWhole(path, file.oldText);
        ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(c.existing)), 0);
    }
    {
        scopedUmask mask(c.mask);
        ASSERT_TRUE(file.save(path));
    }
    EXPECT_EQ(modeOf(path), c.expected) << std::oct << modeOf(path) << " instead of " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(
    cases, savedMode,
    ::testing::Combine(::testing::ValuesIn(savedFiles()),
                       ::testing::Values(modeCase{"new", 022, -1, 0644}, modeCase{"new_group_private", 027, -1, 0640},
                                         modeCase{"new_private", 077, -1, 0600}, modeCase{"new_group", 002, -1, 0644},
                                         modeCase{"kept_0640", 022, 0640, 0640}, modeCase{"kept_0600", 022, 0600, 0600},
                                         // What the umask would take away from a new file stays on an old one.
                                         modeCase{"kept_0666", 022, 0666, 0666},
                                         modeCase{"kept_0604", 077, 0604, 0604})),
    [](const ::testing::TestParamInfo<std::tuple<savedFile, modeCase>>& info) {
        return nameOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).what;
    });

class interruptedSave : public ::testing::TestWithParam<savedFile> {};

TEST_P(interruptedSave, leavesTheFileOldOrNewAndTheNextSaveClearsWhatWasLeft) {
    const savedFile& file = GetParam();
    // What the save writes when nothing stops it.
    std::string newText;
    {
        scratchFolder reference;
        writeWhole(reference / file.name, file.oldText);
        ASSERT_TRUE(file.save(reference / file.name));
        newText = readWhole(reference / file.name);
        ASSERT_NE(newText, file.oldText);
    }
    int kills = 0;
    bool leftBehind = false;
    for (int stop = 1; stop < 100; ++stop) {
        scratchFolder folder;
        std::string path = folder / file.name;
        writeWhole(path, file.oldText);
        childEnd end = runKilledAt(stop, [&] { return file.save(path); });
        if (!end.killed) {
            // The save ran to its end before the step came.
            EXPECT_EQ(end.status, 0);
            EXPECT_EQ(readWhole(path), newText);
            break;
        }
        ++kills;
        std::string now = readWhole(path);
        EXPECT_TRUE(now == file.oldText || now == newText) << "killed at step " << stop << ", the file holds:\n" << now;
        if (!leftovers(folder.path).empty()) leftBehind = true;
        // The launcher that saves next finds what the dead one left.
        EXPECT_TRUE(file.save(path)) << "after step " << stop;
        EXPECT_EQ(readWhole(path), newText) << "after step " << stop;
        EXPECT_EQ(leftovers(folder.path), std::vector<std::string>{}) << "after step " << stop;
    }
    // Every step of a save was tried, and some of them did leave a temporary file.
    EXPECT_GE(kills, 7);
    EXPECT_TRUE(leftBehind);
}

INSTANTIATE_TEST_SUITE_P(files, interruptedSave, ::testing::ValuesIn(savedFiles()),
                         [](const ::testing::TestParamInfo<savedFile>& info) { return nameOf(info.param); });

class staleTemporaries : public ::testing::TestWithParam<savedFile> {};

TEST_P(staleTemporaries, goOnlyWhenTheirWriterHasGone) {
    const savedFile& file = GetParam();
    scratchFolder folder;
    std::string path = folder / file.name;
    writeWhole(path, file.oldText);
    std::string dead = std::to_string(deadProcess());
    std::string self = std::to_string(getpid());
    struct {
        std::string name;
        bool cleared;
    } cases[] = {
        {"." + file.name + ".saving-" + dead + "-a1B2c3", true},
        // A copy kept beside the file is written the same way.
        {"." + file.name + ".unsaved-20261217-093320.saving-" + dead + "-Zz9Yy8", true},
        // Process 1 is always running: a launcher writing right now, as this one is.
        {"." + file.name + ".saving-1-a1B2c3", false},
        {"." + file.name + ".saving-" + self + "-a1B2c3", false},
        // Not ours: another file's, an older or a different name, or no temporary at all.
        {".other.txt.saving-" + dead + "-a1B2c3", false},
        {"." + file.name + ".a1B2c3", false},
        {file.name + ".saving-" + dead + "-a1B2c3", false},
        {"." + file.name + ".saving-x" + dead + "-a1B2c3", false},
        {"." + file.name + ".saving-" + dead + "-a1B2c3d", false},
        {"." + file.name + "x.saving-" + dead + "-a1B2c3", false},
    };
    for (const auto& c : cases) writeWhole(folder / c.name, "half a file");
    ASSERT_TRUE(file.save(path));
    for (const auto& c : cases) EXPECT_EQ(isFile(folder / c.name), !c.cleared) << c.name;
}

INSTANTIATE_TEST_SUITE_P(files, staleTemporaries, ::testing::ValuesIn(savedFiles()),
                         [](const ::testing::TestParamInfo<savedFile>& info) { return nameOf(info.param); });

// A file kept elsewhere and linked into place (as dotfile managers do) is saved through the
// link: the link stays a link, the file it names gets the new text and keeps its mode, and
// the temporary file goes beside that file, not beside the link.
struct linkCase {
    const char* what;
    bool absolute;    // the link names the file by its whole path
    bool twoLinks;    // through a second link
    bool fileThere;   // else the link names a file that is not there yet
};

void PrintTo(const linkCase& c, std::ostream* out) { *out << c.what; }

class linkedFile : public ::testing::TestWithParam<std::tuple<savedFile, linkCase>> {};

TEST_P(linkedFile, isSavedThroughTheLinkIntoTheFileItNames) {
    const savedFile& file = std::get<0>(GetParam());
    const linkCase& c = std::get<1>(GetParam());
    scratchFolder folder;
    ASSERT_EQ(mkdir((folder / "kept").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((folder / "used").c_str(), 0755), 0);
    std::string real = folder / ("kept/" + file.name);
    if (c.fileThere) {
        writeWhole(real, file.oldText);
        ASSERT_EQ(chmod(real.c_str(), 0600), 0);
    }
    std::string named = c.absolute ? real : "../kept/" + file.name;
    std::string path = folder / ("used/" + file.name);
    if (c.twoLinks) {
        ASSERT_EQ(symlink(named.c_str(), (folder / "used/middle").c_str()), 0);
        named = "middle";
    }
    ASSERT_EQ(symlink(named.c_str(), path.c_str()), 0);

    ASSERT_TRUE(file.save(path));
    struct stat info;
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link became a file of its own";
    ASSERT_TRUE(isFile(real));
    EXPECT_NE(readWhole(real), file.oldText);
    EXPECT_EQ(readWhole(path), readWhole(real));
    if (c.fileThere) {
        EXPECT_EQ(modeOf(real), 0600u);
    }
    EXPECT_EQ(leftovers(folder / "kept"), std::vector<std::string>{});
    EXPECT_EQ(leftovers(folder / "used"), std::vector<std::string>{});
    // A second save goes the same way.
    ASSERT_TRUE(file.save(path));
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(
    cases, linkedFile,
    ::testing::Combine(::testing::ValuesIn(savedFiles()),
                       ::testing::Values(linkCase{"relative", false, false, true},
                                         linkCase{"absolute", true, false, true},
                                         linkCase{"throughTwoLinks", false, true, true},
                                         linkCase{"toAFileNotThereYet", false, false, false})),
    [](const ::testing::TestParamInfo<std::tuple<savedFile, linkCase>>& info) {
        return nameOf(std::get<0>(info.param)) + "_" + std::get<1>(info.param).what;
    });

// A linked settings file that this launcher cannot read is set aside where it is, beside the
// file the link names, and the link goes on naming the file that replaces it.
TEST(linkedSettings, aFileOfANewerFormatIsSetAsideBesideTheFileTheLinkNames) {
    scratchFolder folder;
    ASSERT_EQ(mkdir((folder / "kept").c_str(), 0755), 0);
    writeWhole(folder / "kept/gamehost.cfg", "[gamehost]\nformat = 9\n");
    ASSERT_EQ(symlink("kept/gamehost.cfg", (folder / "gamehost.cfg").c_str()), 0);
    launcherSettings settings(folder / "gamehost.cfg");
    EXPECT_FALSE(settings.load());
    settings.setScale(2);
    ASSERT_TRUE(settings.save()) << settings.error;
    std::vector<std::string> kept = sortedFolder(folder / "kept");
    ASSERT_EQ(kept.size(), 3u) << ::testing::PrintToString(kept);
    EXPECT_EQ(kept[1], "gamehost.cfg");
    EXPECT_EQ(kept[2].rfind("gamehost.cfg.damaged-", 0), 0u) << kept[2];
    EXPECT_EQ(readWhole(folder / "kept" + "/" + kept[2]), "[gamehost]\nformat = 9\n");
    EXPECT_NE(readWhole(folder / "gamehost.cfg").find("scale = 2"), std::string::npos);
    struct stat info;
    ASSERT_EQ(lstat((folder / "gamehost.cfg").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

}  // namespace
