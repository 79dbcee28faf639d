// Each game of a study is played once: the best and the worst come back from the workers
// recorded as they were played, byte for byte the recording of that game played on its own,
// and the wave figures are those of the games added up, whatever the number of workers.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include <string>
#include <vector>

#include "labGame.h"
#include "labRunner.h"

namespace {

struct played {
    std::vector<gameResult> results;
    std::vector<std::string> recordings;
    waveTable waves;
};

class labRunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(0, chdir(KORVATH_RUN_DIR));
        // Each game on its own, recorded, before any worker runs (Allegro is the workers' then).
        labGame games;
        ASSERT_TRUE(games.start()) << games.error;
        for (const labRunner::task& t : tasks()) {
            gameResult r;
            std::string recording;
            waveTable waves;
            ASSERT_TRUE(games.play(bot, t.game, t.seed, limit, r, &recording, &waves)) << games.error;
            alone.results.push_back(r);
            alone.recordings.push_back(recording);
            alone.waves.add(waves);
        }
    }

    static std::vector<labRunner::task> tasks() {
        std::vector<labRunner::task> list;
        for (int g = 0; g < 5; ++g) list.push_back({g, 21 + static_cast<unsigned>(g)});
        return list;
    }

    // The best and the worst of `results` by a pass in game order.
    static int pick(const std::vector<gameResult>& results, bool best) {
        int at = 0;
        for (size_t i = 1; i < results.size(); ++i)
            if (best ? results[i].betterThan(results[at]) : results[i].worseThan(results[at])) at = static_cast<int>(i);
        return at;
    }

    static constexpr const char* bot = "random";
    static constexpr long long limit = 15000;
    static played alone;
};

played labRunnerTest::alone;

TEST_F(labRunnerTest, TheBestAndWorstComeBackAsRecordedWhilePlayed) {
    for (int jobs : {1, 2, 3}) {
        labRunner runner(bot, limit, jobs);
        std::vector<gameResult> results;
        ASSERT_TRUE(runner.run(tasks(), results, "")) << runner.error;
        ASSERT_EQ(results.size(), alone.results.size());
        for (size_t g = 0; g < results.size(); ++g) EXPECT_EQ(results[g].csvRow(), alone.results[g].csvRow());
        int best = pick(alone.results, true), worst = pick(alone.results, false);
        ASSERT_NE(best, worst) << "the study should have a best and a worst game apart";
        EXPECT_EQ(runner.extremes.best().game, best) << jobs << " workers";
        EXPECT_EQ(runner.extremes.worst().game, worst) << jobs << " workers";
        EXPECT_EQ(runner.extremes.bestRecording(), alone.recordings[static_cast<size_t>(best)]) << jobs << " workers";
        EXPECT_EQ(runner.extremes.worstRecording(), alone.recordings[static_cast<size_t>(worst)]) << jobs << " workers";
        EXPECT_EQ(runner.waves.csv(), alone.waves.csv()) << jobs << " workers";
    }
}

// The descriptors this process has open.
int openDescriptors() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// Starting the workers can fail half way (no descriptors or processes left): the workers
// already started are ended and reaped, and their pipes closed, before the run gives up.
TEST_F(labRunnerTest, AWorkerThatCannotStartLeavesNoneRunning) {
    struct failure {
        int worker;
        const char* step;
        int errorNumber;
        const char* says;
    };
    const failure cases[] = {
        {2, "pipe", EMFILE, "cannot make a pipe for a worker: Too many open files"},
        {1, "pipe", ENFILE, "cannot make a pipe for a worker: Too many open files in system"},
        {2, "fork", EAGAIN, "cannot start a worker: Resource temporarily unavailable"},
        {0, "fork", ENOMEM, "cannot start a worker: Cannot allocate memory"},
    };
    static failure current;
    for (const failure& c : cases) {
        current = c;
        labRunner::startHook = [](int worker, const char* step) {
            return worker == current.worker && std::string(step) == current.step ? current.errorNumber : 0;
        };
        int before = openDescriptors();
        labRunner runner(bot, limit, 3);
        std::vector<gameResult> results;
        EXPECT_FALSE(runner.run(tasks(), results, ""));
        labRunner::startHook = nullptr;
        EXPECT_EQ(runner.error, c.says);
        // No child of this process is left, running or waiting to be reaped.
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << c.step << " of worker " << c.worker;
        EXPECT_EQ(errno, ECHILD) << c.step << " of worker " << c.worker;
        EXPECT_EQ(openDescriptors(), before) << c.step << " of worker " << c.worker;
    }
}

}  // namespace
