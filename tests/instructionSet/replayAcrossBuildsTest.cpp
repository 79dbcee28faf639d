// Recordings made with the shipped build, played back by the launcher with the shipped
// plug-in and with the same game built for x86-64-v3 (fused multiply-adds offered, as a
// packager's -march would offer them): both must end where the recording did, with the
// same score and the same last frame, byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

const std::string runDir = KORVATH_RUN_DIR;
const std::string v3Plugin = KORVATH_V3_PLUGIN;  // empty when not built, for this reason:
const char* const v3Missing = KORVATH_V3_MISSING;

struct recordingCase {
    const char* name;
    std::string path;
};

std::ostream& operator<<(std::ostream& out, const recordingCase& c) { return out << c.name; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// How a replay ended: the launcher's exit status, what it printed, and its last frame.
struct replayEnd {
    int exitStatus = -1;
    std::string out;
    std::string err;
    std::string lastFrame;
};

class ReplayAcrossBuildsTest : public ::testing::TestWithParam<recordingCase> {
protected:
    static void SetUpTestSuite() {
        char folder[] = "/tmp/korvath-isa-XXXXXX";
        if (mkdtemp(folder)) work = folder;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!work.empty()) std::filesystem::remove_all(work, ignored);
        work.clear();
    }

    void SetUp() override {
        if (v3Plugin.empty()) GTEST_SKIP() << v3Missing;
        __builtin_cpu_init();
        if (!__builtin_cpu_supports("x86-64-v3"))
            GTEST_SKIP() << "this CPU cannot run code built for x86-64-v3 (AVX2, FMA, BMI2)";
        ASSERT_FALSE(work.empty()) << "no scratch folder";
    }

    // The launcher plays `recording` with `plugin` headless, without a display, saving the
    // last frame; its settings and scores go to the scratch folder, never the tester's.
    static replayEnd replay(const std::string& plugin, const std::string& recording, const std::string& tag) {
        const std::string base = work + "/" + tag;
        const std::string command =
            "cd " + quoted(runDir) + " && env -u DISPLAY XDG_CONFIG_HOME=" + quoted(work + "/config") +
            " XDG_DATA_HOME=" + quoted(work + "/data") + " XDG_PICTURES_DIR=" + quoted(work + "/pictures") +
            " ./gamehost --headless --game " + quoted(plugin) + " --replay " + quoted(recording) + " --screenshot " +
            quoted(base + ".bmp") + " >" + quoted(base + ".out") + " 2>" + quoted(base + ".err");
        replayEnd end;
        const int status = std::system(command.c_str());
        end.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        end.out = readFile(base + ".out");
        end.err = readFile(base + ".err");
        end.lastFrame = readFile(base + ".bmp");
        return end;
    }

    static std::string work;
};

std::string ReplayAcrossBuildsTest::work;

// The recording's own end: "end UPDATES SCORE", its last line.
bool recordedEnd(const std::string& path, long* updates, int* score) {
    std::istringstream lines(readFile(path));
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return std::sscanf(last.c_str(), "end %ld %d", updates, score) == 2;
}

TEST_P(ReplayAcrossBuildsTest, bothBuildsEndWhereTheRecordingDid) {
    const recordingCase& c = GetParam();
    long updates = 0;
    int score = 0;
    ASSERT_TRUE(recordedEnd(c.path, &updates, &score)) << c.path << " has no end line";
    const std::string finalScore = "final score: " + std::to_string(score) + "\n";

    const replayEnd shipped = replay(runDir + "/games/korvath/korvath.so", c.path, std::string(c.name) + "-shipped");
    const replayEnd v3 = replay(v3Plugin, c.path, std::string(c.name) + "-v3");
    // The launcher itself fails a replay that ends at another update or with another score
    // than the recording did, and says where it ended.
    for (const replayEnd* end : {&shipped, &v3}) {
        const char* build = end == &shipped ? "shipped build" : "x86-64-v3 build";
        EXPECT_EQ(end->exitStatus, 0) << build << ": " << end->err;
        EXPECT_EQ(end->err, "") << build;
        EXPECT_EQ(end->out, finalScore) << build << ", recorded at update " << updates;
    }
    ASSERT_FALSE(shipped.lastFrame.empty()) << "no last frame saved";
    EXPECT_TRUE(v3.lastFrame == shipped.lastFrame) << "the last frames differ";
}

const recordingCase recordings[] = {
    // The lab's gunner bot to wave 7, 30,000 updates, recorded by an earlier build.
    {"gunnerWave7", std::string(KORVATH_PAST_GAMES) + "/gunnerWave7.rec"},
    // Random clicks to wave 3, 12,000 updates.
    {"randomWave3", std::string(KORVATH_PAST_GAMES) + "/randomWave3.rec"},
    // The attract demo, recorded by this very build's lab as it was built.
    {"attractDemo", runDir + "/games/korvath/demo.rec"},
};

INSTANTIATE_TEST_SUITE_P(Recordings, ReplayAcrossBuildsTest, ::testing::ValuesIn(recordings),
                         [](const ::testing::TestParamInfo<recordingCase>& info) { return std::string(info.param.name); });

}  // namespace
