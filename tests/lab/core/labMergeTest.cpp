// Shard folders put back together make the study one run makes: its rows in game order, the
// wave figures added up, the best and worst games with their recordings, the games shards
// lost; in every split and every order. A shard folder that does not hold its share, or
// names another best game than its rows give, is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "labMerge.h"
#include "labReport.h"
#include "mathsFingerprint.h"
#include "replayHeader.h"
#include "replayWriter.h"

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

// The recording a lab game of that seed, score and length leaves: a header with the study's
// choices and maths, the player's first aim, and the end line.
std::string recordingOf(const gameResult& result) {
    replayHeader header;
    header.gameName = "Korvath";
    header.gameVersion = "1";
    header.seed = result.seed;
    header.maths = mathsFingerprint::here();
    header.options = {{"Bonus", "500"}};
    replayWriter writer;
    EXPECT_TRUE(writer.openInMemory(header)) << writer.error;
    mouseState aim;
    aim.x = 320;
    aim.y = 200 + static_cast<int>(result.seed);
    writer.mouse(0, aim);
    writer.updated(result.updates);
    EXPECT_TRUE(writer.finish(result.updates, result.score)) << writer.error;
    return writer.text();
}

// Nine games with ties among them, as a worker would have played them: those cut off end at
// the update limit, and their last wave is not in their wave figures.
std::vector<played> nineGames() {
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
        p.result.cutOff = g % 4 == 0;
        p.result.updates = p.result.cutOff ? 6000 : 900 * waves[g];
        const int whole = p.result.cutOff ? waves[g] - 1 : waves[g];
        for (int w = 1; w <= whole; ++w) {
            p.waves.at(w) = {1, 10 + w, g + w, w % 3, 1, g % 2};
            p.result.moneySpent += g % 2;
        }
        p.recording = recordingOf(p.result);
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

// A shard damaged after it was written, one file at a time: each is refused in one line that
// names the file and the line at fault, and none takes the merge past reading it.
TEST_F(labMergeTest, AShardWithFiguresNoGameCanHoldIsRefused) {
    struct damage {
        const char* file;
        const char* from;  // the text replaced (its first occurrence)
        const char* to;
        const char* says;  // the error after the folder's name
    };
    // Shard 1 of 2 holds games 1, 3, 5, 7; games.csv line 2 is game 1 (6 waves, 1500, 5400
    // updates, 6 dollars spent), line 3 game 3.
    const damage cases[] = {
        {"games.csv", "1,31,random,6,1500,", "1,31,random,6,-5,", "/games.csv: line 2: score -5 is below 0"},
        {"games.csv", "1,31,random,6,1500,", "1,31,random,6,-2000000000,", "/games.csv: line 2: score -2000000000 is below 0"},
        {"games.csv", "1,31,random,6,1500,", "1,31,random,6,2000000000,",
         "/games.csv: line 2: score 2000000000 is more than a game of 6 waves and 5400 updates can make"},
        {"games.csv", "1,31,random,6,1500,", "1,31,random,2000000000,1500,",
         "/games.csv: line 2: wave 2000000000 is more than such a game can make (10 at the most) in 5400 updates"},
        {"games.csv", "1,31,random,6,1500,", "1,31,random,0,1500,", "/games.csv: line 2: wave 0 is below 1"},
        {"games.csv", "1,31,random,6,1500,5400,", "1,31,random,6,1500,9000,",
         "/games.csv: line 2: updates 9000 are past the update limit 6000"},
        {"games.csv", "1,31,random,6,1500,5400,", "1,31,random,6,1500,-1,", "/games.csv: line 2: updates -1 is below 1"},
        {"games.csv", "1,31,random,6,1500,5400,6,0,0", "1,31,random,6,1500,5400,6,0,1",
         "/games.csv: line 2: a game cut off after 5400 updates, not at the limit 6000"},
        {"games.csv", "1,31,random,6,1500,5400,6,0,", "1,31,random,6,1500,5400,-3,0,",
         "/games.csv: line 2: money spent -3 is below 0"},
        {"games.csv", "1,31,random,6,1500,5400,6,0,", "1,31,random,6,1500,5400,6,7,",
         "/games.csv: line 2: flash bombs 7 is more than such a game can make (6 at the most)"},
        {"games.csv", "1,31,random,6,1500,5400,6,0,", "1,31,random,6,1500,5400,2000000000,0,",
         "/games.csv: line 2: money spent 2000000000 is more than such a game can make (5400 at the most)"},
        // The seed of each row is the study's first seed and the game's number.
        {"games.csv", "3,33,random,", "3,34,random,", "/games.csv does not hold the games of shard 1 of 2"},
        {"waves.csv", "\n2,4,", "\n2,2000000000,", "/waves.csv: line 3: wave 2 counts 2000000000 games where 4 played it"},
        {"waves.csv", "\n2,4,48,24,", "\n2,4,48,100,",
         "/waves.csv: line 3: missiles stopped 120 is more than such a game can make (92 at the most)"},
        {"waves.csv", "\n2,4,48,24,8,4,", "\n2,4,48,24,8,2000000000,", "/waves.csv: line 3: money earned 2000000"},
        {"waves.csv", "\n2,4,48,", "\n2,4,9000000000000000000,",
         "/waves.csv: line 3: missiles launched 9000000000000000044 is more than such a game can make"},
        {"waves.csv", "\n2,4,48,", "\n2,4,-48,", "/waves.csv: line 3: a figure of wave 2 is below 0"},
    };
    for (const damage& d : cases) {
        std::vector<std::string> folders = {writeShard(0, 2), writeShard(1, 2)};
        std::string path = folders[1] + "/" + d.file;
        std::string text = contentsOf(path);
        std::string from = d.from, to = d.to;
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << d.file << " has no '" << from << "':\n" << text;
        text.replace(at, from.size(), to);
        std::ofstream(path) << text;
        labMerge merged;
        EXPECT_FALSE(merged.read(folders)) << d.to;
        EXPECT_EQ(merged.error.substr(0, folders[1].size() + std::strlen(d.says)), folders[1] + d.says) << d.to;
        EXPECT_EQ(merged.error.find('\n'), std::string::npos) << merged.error;
    }
}

// The bounds are what a game can make, not what short games happen to: a late wave of a long
// game pays far more than the first ones (more missiles, and a Bonus step of 500), so money
// earned and spent are bounded by the updates alone, and such a shard is taken.
TEST_F(labMergeTest, TheFiguresOfLongGamesAreTaken) {
    std::vector<std::string> folders = {writeShard(0, 2), writeShard(1, 2)};
    std::string path = folders[1] + "/waves.csv";
    std::string text = contentsOf(path);
    size_t at = text.find("\n2,4,48,24,8,4,");
    ASSERT_NE(at, std::string::npos) << text;
    // 71 dollars a game in one wave, as the gunner earns them in wave 30 with Bonus 500.
    text.replace(at, std::strlen("\n2,4,48,24,8,4,"), "\n2,4,48,24,8,284,");
    std::ofstream(path) << text;
    labMerge merged;
    EXPECT_TRUE(merged.read(folders)) << merged.error;
}

// A merge keeps a shard's best and worst recordings only when they are the games its table
// names: another game's recording, a cut one or junk is refused, naming the file.
TEST_F(labMergeTest, ARecordingThatIsNotItsGameIsRefused) {
    // Shard 1 of 2: its best game is game 1, its worst game 7; shard 0's best is game 4.
    struct swap {
        const char* file;
        std::string recording;
        const char* says;
    };
    std::string cut = games[1].recording.substr(0, games[1].recording.rfind("end "));
    gameResult otherScore = games[1].result, otherLength = games[1].result;
    otherScore.score = 1499;
    otherLength.updates = 5399;
    const swap cases[] = {
        {"best.rec", games[3].recording, "is not the recording of game 1 of games.csv: seed 33 against 31"},
        {"best.rec", games[4].recording, "is not the recording of game 1 of games.csv: seed 34 against 31"},
        {"best.rec", recordingOf(otherScore), "is not the recording of game 1 of games.csv: score 1499 against 1500"},
        {"best.rec", recordingOf(otherLength),
         "is not the recording of game 1 of games.csv: 5399 updates against 5400"},
        {"best.rec", cut, "is not the recording of game 1 of games.csv: it is cut short"},
        {"worst.rec", std::string("\x89PNG\r\n junk \x01\x02", 14), ": line 1: not a recording"},
        {"worst.rec", "", ": the file is empty"},
    };
    for (const swap& c : cases) {
        std::vector<std::string> folders = {writeShard(0, 2), writeShard(1, 2)};
        std::ofstream(folders[1] + "/" + c.file, std::ios::binary) << c.recording;
        labMerge merged;
        EXPECT_FALSE(merged.read(folders)) << c.says;
        std::string start = folders[1] + "/" + c.file + (c.says[0] == ':' ? "" : " ");
        EXPECT_EQ(merged.error.substr(0, start.size() + std::strlen(c.says)), start + c.says);
    }
    std::string options = games[1].recording;
    options.replace(options.find("Bonus=500"), 9, "Bonus=1500");
    std::vector<std::string> folders = {writeShard(0, 2), writeShard(1, 2)};
    std::ofstream(folders[1] + "/best.rec") << options;
    labMerge merged;
    EXPECT_FALSE(merged.read(folders));
    EXPECT_EQ(merged.error, folders[1] + "/best.rec is not the recording of game 1 of games.csv: other option "
                                         "choices than the study's");
}

}  // namespace
