// A recording reaches its file in whole lines every second of game time and on a fatal
// signal, so a crash loses at most the last second and leaves a recording that plays; it
// writes only what its reader reads back, and replaces a file only when asked to.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mathsFingerprint.h"
#include "replayReader.h"
#include "replayWriter.h"

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file of this test process's own in the temporary folder, not there yet: a writer never
// replaces a file unless told to, so a leftover of another run must not be in the way.
std::string freshPath(const std::string& name) {
    std::string path = ::testing::TempDir() + "replayWriterTest-" + name + "-" + std::to_string(getpid()) + ".rec";
    std::remove(path.c_str());
    return path;
}

replayHeader someHeader() {
    replayHeader header;
    header.gameName = "Korvath";
    header.gameVersion = "1.0";
    header.seed = 5;
    header.options = {{"Volume", "OFF"}};
    return header;
}

TEST(replayWriterTest, WritesTheHeaderAtOnceAndEventsEverySecondOfGameTime) {
    std::string path = freshPath("flush");
    replayWriter writer;
    ASSERT_TRUE(writer.open(path, someHeader(), false)) << writer.error;
    EXPECT_EQ(contentsOf(path), "gamehost-replay 2\ngame Korvath\nversion 1.0\nseed 5\nmaths " + mathsFingerprint::here() +
                                    "\noption Volume=OFF\n");
    writer.mouse(0, {1, 2, 0});
    writer.mouse(1, {1, 2, 0});  // unchanged: not written
    writer.updated(59);
    EXPECT_EQ(contentsOf(path).find("m 0"), std::string::npos) << "flushed before a second went by";
    writer.updated(60);
    EXPECT_NE(contentsOf(path).find("m 0 1 2 0\n"), std::string::npos);
    EXPECT_EQ(contentsOf(path).find("m 1 "), std::string::npos);
    ASSERT_TRUE(writer.finish(60, 15));
    EXPECT_NE(contentsOf(path).find("\nend 60 15\n"), std::string::npos);
    std::remove(path.c_str());
}

TEST(replayWriterTest, CannotWriteIntoAMissingFolder) {
    replayWriter writer;
    EXPECT_FALSE(writer.open("/nonexistent-folder/x.rec", someHeader(), false));
    EXPECT_NE(writer.error.find("/nonexistent-folder/x.rec"), std::string::npos);
}

// A recording whose header cannot be written (a full disk, here a file size limit) leaves
// no empty file behind to refuse the next try, and replaces nothing.
TEST(replayWriterTest, AHeaderThatCannotBeWrittenLeavesNothingBehind) {
    for (bool replacing : {false, true}) {
        std::string path = freshPath("nospace");
        if (replacing) {
            std::ofstream(path) << "the old recording\n";
        }
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit none = {0, 0};
            if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(3);
            replayWriter writer;
            bool opened = writer.open(path, someHeader(), true,
                                      replacing ? replayWriter::replaceExisting : replayWriter::keepExisting);
            if (opened) _exit(4);
            std::fprintf(stderr, "%s\n", writer.error.c_str());
            _exit(writer.error.find("File too large") != std::string::npos ? 0 : 5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "replacing " << replacing;
        if (replacing) {
            EXPECT_EQ(contentsOf(path), "the old recording\n");
        } else {
            EXPECT_NE(access(path.c_str(), F_OK), 0) << "an empty recording is left behind";
        }
        // Nothing beside it either.
        std::string folder = ::testing::TempDir();
        std::string partPrefix = path.substr(folder.size()) + ".part-";
        EXPECT_NE(system(("ls '" + folder + "' | grep -qF -- '" + partPrefix + "'").c_str()), 0);
        replayWriter again;
        if (!replacing) {
            EXPECT_TRUE(again.open(path, someHeader(), false)) << again.error;
            EXPECT_TRUE(again.finish(0, 0));
        }
        std::remove(path.c_str());
    }
}

// A process that dies of each fatal signal with lines still buffered leaves them in the file.
TEST(replayWriterTest, AFatalSignalFlushesWhatIsBuffered) {
    for (int signal : {SIGSEGV, SIGABRT, SIGTERM, SIGINT}) {
        std::string path = freshPath("signal");
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            replayWriter writer;
            if (!writer.open(path, someHeader(), true)) _exit(3);
            writer.mouse(0, {9, 9, 0});
            writer.pause(20);
            writer.mouse(30, {9, 9, 1});
            writer.updated(30);
            raise(signal);
            _exit(0);  // never reached: the signal ends the process as it would have
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << signal;
        std::string text = contentsOf(path);
        EXPECT_NE(text.find("\nm 0 9 9 0\np 20\nm 30 9 9 1\n"), std::string::npos) << "signal " << signal << ":\n" << text;
        EXPECT_EQ(text.find("end"), std::string::npos);
        // Without its end line it is a recording cut short, played up to its last update.
        replayReader reader;
        ASSERT_TRUE(reader.load(path)) << reader.error;
        EXPECT_TRUE(reader.cutShort);
        EXPECT_EQ(reader.endUpdates, 31);
        std::remove(path.c_str());
    }
}

// Killed outright, a writer cannot flush: the file keeps what its last flush wrote, in whole
// lines (a run of motions under way ends with it), and plays up to there.
TEST(replayWriterTest, AKillLeavesWholeLinesThatPlay) {
    std::string path = freshPath("kill");
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        replayWriter writer;
        if (!writer.open(path, someHeader(), true)) _exit(3);
        // The pointer on the move in every update: one long run after the first line.
        for (int u = 0; u < 150; ++u) {
            writer.mouse(u, {100 + u % 7, 200 - u % 5, 0});
            writer.updated(u + 1);
        }
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::string text = contentsOf(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    replayReader reader;
    ASSERT_TRUE(reader.load(path)) << reader.error;
    EXPECT_TRUE(reader.cutShort);
    // Flushed after update 120 ran: updates 0 to 119 are in the file.
    EXPECT_EQ(reader.endUpdates, 120);
    replayReader::event e;
    mouseState seen;
    for (long long u = 0; u < 120; ++u) {
        while (reader.next(u, e)) seen = e.mouse;
        ASSERT_EQ(seen, mouseState({100 + static_cast<int>(u % 7), 200 - static_cast<int>(u % 5), 0})) << u;
    }
    std::remove(path.c_str());
}

struct badHeader {
    const char* name;
    replayHeader header;
    const char* reason;
};

class replayWriterHeaders : public ::testing::TestWithParam<badHeader> {};

replayHeader with(std::string name, std::string version, std::vector<std::pair<std::string, std::string>> options) {
    replayHeader header;
    header.gameName = std::move(name);
    header.gameVersion = std::move(version);
    header.seed = 3;
    header.options = std::move(options);
    return header;
}

replayHeader withMaths(const std::string& maths) {
    replayHeader header = with("Probe", "1", {});
    header.maths = maths;
    return header;
}

// A header the reader would not read back as it was is refused before the file is made.
TEST_P(replayWriterHeaders, RefusesWhatItsReaderCouldNotReadBack) {
    const badHeader& c = GetParam();
    std::string path = freshPath("header");
    replayWriter writer;
    EXPECT_FALSE(writer.open(path, c.header, false));
    EXPECT_NE(writer.error.find(c.reason), std::string::npos) << writer.error;
    EXPECT_EQ(writer.error.find('\n'), std::string::npos) << writer.error;
    EXPECT_EQ(writer.error.find('\r'), std::string::npos) << writer.error;
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "a file was made";
}

INSTANTIATE_TEST_SUITE_P(
    unreadable, replayWriterHeaders,
    ::testing::Values(
        badHeader{"nameWithALineBreak", with("Pro\nbe", "1", {}), "the game's name 'Pro\\nbe' holds a line break"},
        badHeader{"mathsNotAFingerprint", withMaths("12 34"), "the maths fingerprint '12 34' is not 16 hex digits"},
        badHeader{"nameOf507Bytes", with(std::string(507, 'n'), "1", {}),
                  "is 507 bytes long; a recording holds at most 506"},
        badHeader{"versionWithACarriageReturn", with("Probe", "1.0\r", {}), "the game's version '1.0\\r' holds"},
        badHeader{"versionOf504Bytes", with("Probe", std::string(504, 'v'), {}),
                  "is 504 bytes long; a recording holds at most 503"},
        badHeader{"optionNameWithEquals", with("Probe", "1", {{"a=b", "c"}}),
                  "the option name 'a=b' is empty or holds '='"},
        badHeader{"emptyOptionName", with("Probe", "1", {{"", "c"}}), "is empty or holds '='"},
        badHeader{"emptyChoice", with("Probe", "1", {{"Speed", ""}}), "the option Speed has an empty choice"},
        badHeader{"choiceWithATab", with("Probe", "1", {{"Speed", "a\tb"}}), "choice 'a\\tb' holds"},
        badHeader{"optionLineOf512Bytes", with("Probe", "1", {{"Speed", std::string(499, 'c')}}),
                  "the option line 'Speed=ccc"}),
    [](const ::testing::TestParamInfo<badHeader>& info) { return std::string(info.param.name); });

// The longest name, version and option line the reader takes are written and read back as
// they are.
TEST(replayWriterTest, TheLongestHeaderLinesReadBackAsTheyAre) {
    replayHeader header =
        with(std::string(506, 'n'), std::string(503, 'v'), {{"Speed", std::string(498, 'c')}, {"Mode", "a=b"}});
    std::string path = freshPath("longest");
    replayWriter writer;
    ASSERT_TRUE(writer.open(path, header, false)) << writer.error;
    writer.mouse(0, {1, 1, 0});
    ASSERT_TRUE(writer.finish(5, 0)) << writer.error;
    replayReader reader;
    ASSERT_TRUE(reader.load(path)) << reader.error;
    EXPECT_EQ(reader.header.gameName, header.gameName);
    EXPECT_EQ(reader.header.gameVersion, header.gameVersion);
    EXPECT_EQ(reader.header.options, header.options);
    EXPECT_EQ(reader.header.maths, mathsFingerprint::here()) << "a recording says it was played here";
    std::remove(path.c_str());
}

// A file that is there already is never touched unless the writer is told to replace it; then
// it is replaced only by a finished recording.
TEST(replayWriterTest, AnExistingFileIsReplacedOnlyWhenAskedAndOnlyByAFinishedRecording) {
    std::string path = freshPath("existing");
    auto precious = [&] {
        std::ofstream out(path, std::ios::trunc);
        out << "precious\n";
    };
    precious();
    {
        replayWriter writer;
        EXPECT_FALSE(writer.open(path, someHeader(), false));
        EXPECT_NE(writer.error.find("there already"), std::string::npos) << writer.error;
        EXPECT_EQ(contentsOf(path), "precious\n");
    }
    std::string part;
    {
        replayWriter writer;
        ASSERT_TRUE(writer.open(path, someHeader(), false, replayWriter::replaceExisting)) << writer.error;
        part = writer.partPath();
        EXPECT_NE(part, path);
        EXPECT_EQ(part.compare(0, path.size(), path), 0) << "written beside it: " << part;
        writer.mouse(0, {1, 1, 0});
        writer.updated(60);
        EXPECT_EQ(contentsOf(path), "precious\n");
        // Given up without finishing: the old file stays, the new one beside it.
    }
    EXPECT_EQ(contentsOf(path), "precious\n");
    EXPECT_NE(contentsOf(part).find("m 0 1 1 0\n"), std::string::npos);
    std::remove(part.c_str());
    {
        replayWriter writer;
        ASSERT_TRUE(writer.open(path, someHeader(), false, replayWriter::replaceExisting)) << writer.error;
        part = writer.partPath();
        writer.mouse(0, {1, 1, 0});
        ASSERT_TRUE(writer.finish(10, 5)) << writer.error;
    }
    EXPECT_NE(access(part.c_str(), F_OK), 0) << part << " is left behind";
    replayReader reader;
    ASSERT_TRUE(reader.load(path)) << reader.error;
    EXPECT_EQ(reader.endScore, 5);
    std::remove(path.c_str());
}

// A game longer than a recording holds stops being recorded there: the file plays up to that
// point, and finishing says why it has no end.
TEST(replayWriterTest, AGameLongerThanARecordingHoldsStopsItsRecording) {
    std::string path = freshPath("longest-game");
    const long long longest = replayHeader::maxUpdates;
    replayWriter writer;
    ASSERT_TRUE(writer.open(path, someHeader(), false)) << writer.error;
    writer.mouse(0, {1, 1, 0});
    writer.pause(10);
    writer.resume(longest - 1);
    writer.mouse(longest, {2, 2, 0});
    writer.mouse(longest + 1, {3, 3, 0});
    writer.pause(longest + 2);
    EXPECT_FALSE(writer.finish(longest + 3, 0));
    EXPECT_NE(writer.error.find("past the longest game a recording holds"), std::string::npos) << writer.error;
    replayReader reader;
    ASSERT_TRUE(reader.load(path)) << reader.error;
    EXPECT_TRUE(reader.cutShort);
    EXPECT_EQ(reader.endUpdates, longest + 1);
    std::remove(path.c_str());
}

}  // namespace

namespace {

// Ten minutes of a busy player: the pointer moves in most updates, a click every second,
// a pause now and then. The recording stays well under 200 KB and reads back exactly.
TEST(replayWriterTest, ATenMinuteGameStaysSmallAndReadsBackExactly) {
    std::string path = freshPath("long");
    const long long updates = 10 * 60 * 60;
    std::vector<mouseState> played;
    replayWriter writer;
    ASSERT_TRUE(writer.open(path, someHeader(), false)) << writer.error;
    std::srand(17);
    mouseState now{320, 240, 0};
    for (long long u = 0; u < updates; ++u) {
        // Still for a third of every four seconds, sweeping across the sky otherwise.
        if (u % 240 >= 80) {
            now.x = std::min(639, std::max(0, now.x + std::rand() % 31 - 15));
            now.y = std::min(459, std::max(0, now.y + std::rand() % 21 - 10));
        }
        now.buttons = u % 60 < 6 ? (u / 60 % 2 ? 1 : 2) : 0;
        if (u % 3000 == 2999) writer.pause(u);
        if (u % 3000 == 0 && u > 0) writer.resume(u);
        writer.mouse(u, now);
        played.push_back(now);
        writer.updated(u + 1);
    }
    ASSERT_TRUE(writer.finish(updates, 12345));
    std::string text = contentsOf(path);
    std::printf("a ten-minute recording: %zu bytes\n", text.size());
    EXPECT_LT(text.size(), 200u * 1024u);

    replayReader reader;
    ASSERT_TRUE(reader.load(path)) << reader.error;
    mouseState seen;
    int pauses = 0, resumes = 0;
    for (long long u = 0; u < updates; ++u) {
        replayReader::event e;
        while (reader.next(u, e)) {
            if (e.kind == 'm') seen = e.mouse;
            pauses += e.kind == 'p';
            resumes += e.kind == 'r';
        }
        ASSERT_EQ(seen, played[u]) << "update " << u;
    }
    EXPECT_EQ(pauses, 12);
    EXPECT_EQ(resumes, 11);
    EXPECT_EQ(reader.endUpdates, updates);
    std::remove(path.c_str());
}

}  // namespace

namespace {

// A pointer that moves as far as a run of motions holds, and one pixel further, in each
// direction: the nearer moves go into a run as printable characters from '!' to '~', the
// further ones into a line of their own; every one reads back where it was.
TEST(replayWriterTest, MotionsAtTheEdgesOfARunReadBackExactly) {
    const int edges[] = {-replayWriter::motionReach - 1, -replayWriter::motionReach, replayWriter::motionReach + 1,
                         replayWriter::motionReach + 2};
    for (int d : edges) {
        for (bool across : {true, false}) {
            std::string path = freshPath("edges");
            std::vector<mouseState> played;
            replayWriter writer;
            ASSERT_TRUE(writer.open(path, someHeader(), false)) << writer.error;
            mouseState now{300, 200, 0};
            for (long long u = 0; u < 6; ++u) {
                // A small step, the edge, a small step back: the edge is inside a run.
                if (u > 0) (across ? now.x : now.y) += u == 3 ? d : 1;
                writer.mouse(u, now);
                played.push_back(now);
            }
            ASSERT_TRUE(writer.finish(6, 0));
            std::string text = contentsOf(path);
            std::string shown = "a move of " + std::to_string(d) + (across ? " across" : " down") + ":\n" + text;
            for (unsigned char c : text) ASSERT_TRUE(c == '\n' || (c >= ' ' && c < 0x7f)) << shown;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                bool run = line.compare(0, 2, "~ ") == 0;
                EXPECT_FALSE(run && line.find(' ', 2) != std::string::npos) << "a space inside a run: " << shown;
            }
            bool inRun = d >= -replayWriter::motionReach && d <= replayWriter::motionReach + 1;
            EXPECT_EQ(text.find("\nm 3 ") == std::string::npos, inRun) << shown;
            replayReader reader;
            ASSERT_TRUE(reader.load(path)) << reader.error << "\n" << shown;
            mouseState seen;
            for (long long u = 0; u < 6; ++u) {
                replayReader::event e;
                while (reader.next(u, e))
                    if (e.kind == 'm') seen = e.mouse;
                EXPECT_EQ(seen, played[u]) << "update " << u << ", " << shown;
            }
            std::remove(path.c_str());
        }
    }
}

}  // namespace
