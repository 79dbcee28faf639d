// The run's files are placed from the folder the player started in and checked before
// anything starts: a file that cannot be written, a recording that would be lost or a
// picture format that does not exist ends the run with the right status and one line.
#include <gtest/gtest.h>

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

}  // namespace
