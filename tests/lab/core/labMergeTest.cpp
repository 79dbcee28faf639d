// Shard folders put back together make the study one run makes: its rows in game order, the
// wave figures added up, the best and worst games with their recordings, the games shards
// lost; in every split and every order. A shard folder that does not hold its share, or
// names another best game than its rows give, is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "labMerge.h"
#include "labReport.h"
#include "mathsFingerprint.h"

namespace {

namespace fs = std::filesystem;

// Nine made-up games are shared out to shard folders by writeShard, read back by labMerge, and the
// merged study is written out again with the same labReport call. The folder of a single unsplit
// shard is the yardstick: the merged files must equal its files. The refusal test damages one
// shard's files after they are written and expects an error naming the file. Games, seeds and
// study settings are fixed, so each folder can be written again with the same contents.
struct played {
    gameResult result;
    waveTable waves;
    std::string recording;
};

// Nine games with ties among them, as a worker would have played them.
std::vector<played> nineGames() {
    // Games 1 and 3 tie at six waves and 1500 points; game 6 has as many waves but 1400 points, so
    // waves, score and game order each matter in choosing the best.
    const int waves[] = {4, 6, 3, 6, 5, 3, 6, 2, 4};
    const int scores[] = {900, 1500, 700, 1500, 1100, 650, 1400, 300, 950};
    std::vector<played> games;
    for (int g = 0; g < 9; ++g) {
        played p;
        p.result.game = g;
        p.result.seed = 30 + static_cast<unsigned>(g);
        p.result.bot = "random";
        p.result.waves = waves[g];
        p.result.score = scores[g];
        // Six waves give 6000 updates, which just reaches the limit in studyOf.
        p.result.updates = 1000 * waves[g];
        p.result.cutOff = g % 4 == 0;
        // Waves count from 1. The figures vary with game and wave, and a game left out or added
        // twice changes the sums.
        for (int w = 1; w <= waves[g]; ++w) p.waves.at(w) = {1, 10 + w, g + w, w % 3, 1, g % 2};
        p.recording = "gamehost-replay 1\nseed " + std::to_string(30 + g) + "\nend\n";
        games.push_back(p);
    }
    return games;
}

// Everything but shard and shards is the same for each folder, as shards of one study must agree
// on it. The game count and first seed have to match nineGames.
labStudy studyOf(int shard, int shards) {
    labStudy s;
    s.bot = "random";
    s.seed = 30;
    s.games = 9;
    s.limitUpdates = 6000;
    s.maths = mathsFingerprint::here();
    s.options = {{"Bonus", "500"}};
    s.shard = shard;
    s.shards = shards;
    return s;
}

class labMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running at the same time out of each other's
        // folders.
        root = fs::path(::testing::TempDir()) / ("labMergeTest-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes shard `shard` of `shards` as a shard run would, without the games in `lost`.
    std::string writeShard(int shard, int shards, const std::vector<int>& lost = {}) {
        labStudy study = studyOf(shard, shards);
        std::vector<gameResult> results;
        waveTable waves;
        extremeGames extremes;
        for (const played& p : games) {
            // Ownership is checked first, so a number in `lost` that belongs to another shard has
            // no effect.
            if (!study.owns(p.result.game)) continue;
            if (std::find(lost.begin(), lost.end(), p.result.game) != lost.end()) {
                // Games are visited in rising order, which leaves the missing list sorted, as
                // study.txt requires. A lost game adds no row, wave figures or recording.
                study.missing.push_back(p.result.game);
                continue;
            }
            results.push_back(p.result);
            waves.add(p.waves);
            extremes.offer(p.result, p.recording);
        }
        // Split and shard number both go into the path, so splits don't mix, and writing the same
        // shard again replaces its files.
        std::string folder = (root / ("of" + std::to_string(shards)) / ("shard-" + std::to_string(shard))).string();
        fs::create_directories(folder);
        labReport report(study, results, waves, extremes);
        EXPECT_TRUE(report.writeShard(folder)) << report.error;
        return folder;
    }

    static std::string contentsOf(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<played> games = nineGames();
    fs::path root;
};

TEST_F(labMergeTest, EverySplitInEveryOrderIsTheWholeStudy) {
    std::string whole = writeShard(0, 1);
    for (int shards : {1, 2, 3, 4, 9}) {
        std::vector<std::string> folders;
        // Folders are listed from the last shard to the first, so that the merge cannot lean on
        // the order it is given.
        for (int k = shards - 1; k >= 0; --k) folders.push_back(writeShard(k, shards));
        for (int turn = 0; turn < 3; ++turn) {
            // Three shards start as 2, 1, 0 and are read as 1, 0, 2, then 0, 2, 1, then 2, 1, 0.
            std::rotate(folders.begin(), folders.begin() + 1, folders.end());
            labMerge merged;
            ASSERT_TRUE(merged.read(folders)) << merged.error;
            std::string out = (root / "merged").string();
            // Emptied each turn, or a file the report failed to write could be matched by the one
            // from the turn before.
            fs::remove_all(out);
            fs::create_directories(out);
            labReport report(merged.study, merged.results, merged.waves, merged.extremes);
            ASSERT_TRUE(report.writeShard(out)) << report.error;
            for (const char* file : {"study.txt", "games.csv", "waves.csv", "best.rec", "worst.rec"})
                EXPECT_EQ(contentsOf(out + "/" + file), contentsOf(whole + "/" + file)) << shards << " shards, " << file;
        }
    }
    // The best is game 1 (six waves, 1500, before game 3), the worst game 7.
    EXPECT_NE(contentsOf(whole + "/study.txt").find("best game 1\nworst game 7\n"), std::string::npos);
    EXPECT_EQ(contentsOf(whole + "/best.rec"), games[1].recording);
}

TEST_F(labMergeTest, GamesAShardLostAreTheStudysLostGames) {
    std::vector<std::string> folders = {writeShard(0, 3, {3}), writeShard(1, 3), writeShard(2, 3, {2, 8})};
    labMerge merged;
    ASSERT_TRUE(merged.read(folders)) << merged.error;
    // Shard 0 lost game 3 and shard 2 lost 2 and 8; the merged list is sorted across shards, not
    // joined in folder order.
    EXPECT_EQ(merged.study.missing, (std::vector<int>{2, 3, 8}));
    EXPECT_EQ(merged.results.size(), 6u);
    // Strictly rising numbers also rule out a game that appears twice.
    for (size_t i = 1; i < merged.results.size(); ++i) EXPECT_LT(merged.results[i - 1].game, merged.results[i].game);
}

TEST_F(labMergeTest, AFolderThatDoesNotHoldItsShareIsRefused) {
    std::vector<std::string> folders = {writeShard(0, 2), writeShard(1, 2)};
    std::string games = contentsOf(folders[1] + "/games.csv");
    // Cuts off the last row: the search starts before the final line break, finds the one ending
    // the previous row and keeps it. "a\nb\n" becomes "a\n". The unnamed stream closes at the end
    // of the statement, so the merge reads the finished file.
    std::ofstream(folders[1] + "/games.csv") << games.substr(0, games.rfind('\n', games.size() - 2) + 1);
    labMerge merged;
    EXPECT_FALSE(merged.read(folders));
    EXPECT_EQ(merged.error, folders[1] + "/games.csv does not hold the games of shard 1 of 2");

    // Puts the whole games.csv back, leaving study.txt as the one thing wrong in the second read.
    folders[1] = writeShard(1, 2);
    std::string study = contentsOf(folders[1] + "/study.txt");
    // Game 3 belongs to this shard and ties with game 1 on waves and score, so it is refused
    // purely because a tie goes to the earlier game.
    study.replace(study.find("best game 1"), 11, "best game 3");
    std::ofstream(folders[1] + "/study.txt") << study;
    EXPECT_FALSE(merged.read(folders));
    EXPECT_EQ(merged.error, folders[1] + "/study.txt does not name the best and worst games of its games.csv");
}

}  // namespace
