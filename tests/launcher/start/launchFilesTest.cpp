// The run's files are placed from the folder the player started in and checked before
// anything starts: a file that cannot be written, a recording that would be lost or a
// picture format that does not exist ends the run with the right status and one line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "launchFiles.h"
#include "launchOptions.h"
#include "scratchFolder.h"
#include "typedCommand.h"

namespace {

TEST(launchFilesTest, relativeNamesArePlacedFromTheFolderTheLauncherStartedIn) {
    scratchFolder here;
    launchFiles files;
    ASSERT_TRUE(files.place(typedCommand::read(
        {"--record", "game.rec", "--status", "status.txt", "--screenshot", "end.png", "--snapshots", "snap.bmp"})))
        << files.problem;
    EXPECT_EQ(files.record, here / "game.rec");
    EXPECT_EQ(files.statusFile, here / "status.txt");
    EXPECT_EQ(files.screenshot, here / "end.png");
    EXPECT_EQ(files.snapshots, here / "snap.bmp");
    EXPECT_TRUE(files.replay.empty());
}

TEST(launchFilesTest, anAbsoluteNameStaysWhereItPoints) {
    scratchFolder here;
    here.write("old.rec", "x");
    launchFiles files;
    ASSERT_TRUE(files.place(typedCommand::read({"--replay", here / "old.rec"}))) << files.problem;
    EXPECT_EQ(files.replay, here / "old.rec");
}

// Each row: the command line, the status the run ends with, the line it says. The rows
// with two faults say which one the player hears about.
struct refusal {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string problem;  // "@" stands for the scratch folder
};

// A failing row is named by what it tries.
void PrintTo(const refusal& row, std::ostream* out) { *out << row.what; }

class launchFilesRefusalTest : public ::testing::TestWithParam<refusal> {};

std::string inFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + folder.size()))
        text.replace(at, 1, folder);
    return text;
}

TEST_P(launchFilesRefusalTest, refusesBeforeAnythingStarts) {
    scratchFolder here;
    here.write("taken.rec", "a recording the player kept");
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) args.push_back(inFolder(arg, here.path()));
    launchFiles files;
    EXPECT_FALSE(files.place(typedCommand::read(args)));
    EXPECT_EQ(files.failStatus, GetParam().status);
    EXPECT_EQ(files.problem, inFolder(GetParam().problem, here.path()));
}

INSTANTIATE_TEST_SUITE_P(
    cases, launchFilesRefusalTest,
    ::testing::Values(
        refusal{"recordOverAFile", {"--record", "taken.rec"}, 1,
                "will not record into @/taken.rec: the file is there already (--overwrite replaces it)"},
        refusal{"screenshotWithoutFolder", {"--screenshot", "gone/end.png"}, 1,
                "cannot save @/gone/end.png: there is no folder @/gone"},
        refusal{"statusWithoutFolder", {"--status", "gone/status"}, 1,
                "cannot save @/gone/status: there is no folder @/gone"},
        refusal{"screenshotFormat", {"--screenshot", "end.jpg"}, 2,
                "cannot save a picture as '@/end.jpg': the name must end in .png, .bmp, .pcx or .tga"},
        refusal{"snapshotFormat", {"--snapshots", "snap.gif"}, 2,
                "cannot save a picture as '@/snap.gif': the name must end in .png, .bmp, .pcx or .tga"},
        // A place to write comes before the format: the run fails rather than blames the command line.
        refusal{"noFolderBeforeFormat", {"--screenshot", "gone/end.jpg"}, 1,
                "cannot save @/gone/end.jpg: there is no folder @/gone"},
        refusal{"statusBeforeRecording", {"--record", "taken.rec", "--status", "gone/status"}, 1,
                "cannot save @/gone/status: there is no folder @/gone"},
        refusal{"recordingBeforeFormat", {"--record", "taken.rec", "--screenshot", "end.jpg"}, 1,
                "will not record into @/taken.rec: the file is there already (--overwrite replaces it)"}),
    [](const ::testing::TestParamInfo<refusal>& info) { return std::string(info.param.what); });

TEST(launchFilesTest, overwriteLetsARecordingReplaceAFile) {
    scratchFolder here;
    here.write("taken.rec", "an old recording");
    launchFiles files;
    EXPECT_TRUE(files.place(typedCommand::read({"--record", "taken.rec", "--overwrite"}))) << files.problem;
    EXPECT_EQ(files.record, here / "taken.rec");
}

// What rename allows, the check allows: a status file or screenshot that is read-only is
// replaced all the same when its folder may be written, and a refusal names what is really in
// the way. Run as a user who is neither root (who may write anything) nor the files' owner,
// so that the file's own permissions are what the check meets.
struct placeAs {
    const char* what;
    mode_t folderMode;          // of the folder the files are in
    std::string problem;        // empty: placed; "@" stands for that folder
    bool needsAnotherOwner;     // the files must belong to someone else
};

void PrintTo(const placeAs& row, std::ostream* out) { *out << row.what; }

class launchFilesPermissionTest : public ::testing::TestWithParam<placeAs> {};

TEST_P(launchFilesPermissionTest, followsWhatRenameAllows) {
    const placeAs& row = GetParam();
    bool root = geteuid() == 0;
    if (row.needsAnotherOwner && !root) GTEST_SKIP() << "only root can give a file to another user";
    scratchFolder here;
    std::string place = here / "place";
    ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
    here.write("place/status", "updates 1\n");
    here.write("place/end.png", "an old picture");
    ASSERT_EQ(chmod((place + "/status").c_str(), 0444), 0);
    ASSERT_EQ(chmod((place + "/end.png").c_str(), 0444), 0);
    ASSERT_EQ(chmod(place.c_str(), row.folderMode), 0);
    ASSERT_EQ(chmod(here.path().c_str(), 0755), 0);
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(answer[0]);
        // Root becomes nobody, to whom the folder's and the files' modes apply.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        launchFiles files;
        bool placed = files.place(typedCommand::read({"--status", place + "/status", "--screenshot", place + "/end.png"}));
        std::string said = placed ? std::string() : files.problem;
        ssize_t written = write(answer[1], said.data(), said.size());
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 3);
    }
    close(answer[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
    close(answer[0]);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not run";
    chmod(place.c_str(), 0700);
    EXPECT_EQ(said, inFolder(row.problem, place));
}

INSTANTIATE_TEST_SUITE_P(
    cases, launchFilesPermissionTest,
    ::testing::Values(
        // The player's own read-only files, or root's read-only files in a folder all may write.
        placeAs{"readOnlyFilesInAWritableFolder", 0777, "", false},
        placeAs{"aFolderNobodyMayWrite", 0555, "cannot save @/end.png: the folder @ is not writable", false},
        // Like /tmp: only a file's owner, or the folder's, may replace it there.
        placeAs{"anotherUsersFileInASharedFolder", 01777,
                "cannot save @/end.png: the file is another user's, in the shared folder @", true}),
    [](const ::testing::TestParamInfo<placeAs>& info) { return std::string(info.param.what); });

}  // namespace
