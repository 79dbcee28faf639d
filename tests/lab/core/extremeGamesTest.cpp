// The best and the worst game of a study are the same whatever order its games finish in,
// ties go to the earlier game as a pass in game order gives them, and only those two
// recordings are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "caseName.h"
#include "extremeGames.h"

namespace {

gameResult game(int number, int waves, int score) {
    gameResult r;
    r.game = number;
    r.seed = 100 + static_cast<unsigned>(number);
    r.bot = "random";
    r.waves = waves;
    r.score = score;
    return r;
}

std::string recordingOf(const gameResult& r) { return "recording of game " + std::to_string(r.game) + "\n"; }

struct study {
    const char* name;
    std::vector<gameResult> games;  // in game order
    int best, worst;                // their game numbers
};

const study studies[] = {
    {"one game is both", {game(0, 4, 900)}, 0, 0},
    {"waves first, then score", {game(0, 5, 100), game(1, 6, 50), game(2, 5, 90), game(3, 4, 9999)}, 1, 3},
    {"the same waves: the score decides", {game(0, 5, 300), game(1, 5, 700), game(2, 5, 200)}, 1, 2},
    {"a tie: the earlier game, both ways", {game(0, 3, 10), game(1, 7, 80), game(2, 3, 10), game(3, 7, 80)}, 1, 0},
    {"all alike: the first is best and worst", {game(0, 2, 5), game(1, 2, 5), game(2, 2, 5)}, 0, 0},
};

class extremeGamesTest : public ::testing::TestWithParam<study> {};

// Every order the games can finish in (three workers may hand them back in any order).
TEST_P(extremeGamesTest, TheSameBestAndWorstInEveryOrder) {
    const study& s = GetParam();
    std::vector<int> order(s.games.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    int orders = 0;
    do {
        extremeGames kept;
        for (int at : order) {
            const gameResult& r = s.games[static_cast<size_t>(at)];
            if (kept.wants(r)) kept.offer(r, recordingOf(r));
        }
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.best().game, s.best) << s.name << ", order " << orders;
        EXPECT_EQ(kept.worst().game, s.worst) << s.name << ", order " << orders;
        EXPECT_EQ(kept.bestRecording(), recordingOf(kept.best()));
        EXPECT_EQ(kept.worstRecording(), recordingOf(kept.worst()));
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
}

INSTANTIATE_TEST_SUITE_P(studies, extremeGamesTest, ::testing::ValuesIn(studies), caseName());

// A game that is neither is refused and its recording not kept: a study of thousands of
// games keeps two recordings.
TEST(extremeGamesKeepTest, KeepsOnlyWhatCanStillBeBestOrWorst) {
    extremeGames kept;
    EXPECT_TRUE(kept.empty());
    EXPECT_TRUE(kept.offer(game(0, 5, 500), "zero"));
    EXPECT_TRUE(kept.offer(game(1, 9, 900), "one"));
    EXPECT_TRUE(kept.offer(game(2, 1, 100), "two"));
    for (int g = 3; g < 1000; ++g) {
        gameResult middle = game(g, 5, 400 + g % 50);
        EXPECT_FALSE(kept.wants(middle));
        EXPECT_FALSE(kept.offer(middle, std::string(100, 'x')));
    }
    EXPECT_EQ(kept.bestRecording(), "one");
    EXPECT_EQ(kept.worstRecording(), "two");
    EXPECT_TRUE(kept.wants(game(5000, 9, 901)));
    EXPECT_FALSE(kept.wants(game(5000, 9, 900))) << "a later game that ties the best is not better";
}

}  // namespace
