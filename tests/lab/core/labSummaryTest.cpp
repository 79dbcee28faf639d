// The share of games alive wave by wave: a game cut off at the update limit is alive, not
// lost, in the wave it was cut off in, and after it the share is that of the games played
// on; summary.txt names where games were cut off.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "caseName.h"
#include "labSummary.h"

namespace {

gameResult game(int number, int waves, bool cutOff) {
    gameResult r;
    r.game = number;
    r.bot = "gunner";
    r.waves = waves;
    r.score = 100 * waves;
    r.updates = 1000;
    r.cutOff = cutOff;
    return r;
}

struct study {
    const char* name;
    std::vector<gameResult> games;
    std::vector<double> alive;  // at the start of wave 1, 2, ...
    std::vector<int> cutOff;    // games cut off in wave 1, 2, ...
};

const study studies[] = {
    // Nothing cut off: the share of games that reached the wave, down to none.
    {"none cut off",
     {game(0, 2, false), game(1, 3, false), game(2, 3, false), game(3, 5, false)},
     {1.0, 1.0, 0.75, 0.25, 0.25, 0.0},
     {0, 0, 0, 0, 0, 0}},
    // Cut off in the last wave: alive there, and nothing known after it.
    {"all cut off in the last wave", {game(0, 4, true), game(1, 4, true)}, {1.0, 1.0, 1.0, 1.0}, {0, 0, 0, 2}},
    // Two of four cut off in wave 2 are alive there, and not lost: all four are counted alive
    // at wave 3. Of the two played on, one is lost in wave 3, so half the share is left.
    {"cut off on the way",
     {game(0, 2, true), game(1, 2, true), game(2, 3, false), game(3, 4, false)},
     {1.0, 1.0, 1.0, 0.5, 0.0},
     {0, 2, 0, 0, 0}},
    // One lost and one cut off in the same wave: of the three that began wave 2, one is
    // lost there.
    {"lost and cut off in one wave",
     {game(0, 2, false), game(1, 2, true), game(2, 3, true)},
     {1.0, 1.0, 2.0 / 3.0},
     {0, 1, 1}},
};

void PrintTo(const study& s, std::ostream* out) { *out << s.name; }

class survivalTest : public ::testing::TestWithParam<study> {};

TEST_P(survivalTest, CutOffGamesAreAliveWhereTheyWereCutOff) {
    const study& s = GetParam();
    std::vector<labSummary::waveShare> shares = labSummary(s.games).survival();
    ASSERT_EQ(shares.size(), s.alive.size()) << s.name;
    for (size_t w = 0; w < shares.size(); ++w) {
        EXPECT_NEAR(shares[w].alive, s.alive[w], 1e-12) << s.name << ", wave " << w + 1;
        EXPECT_EQ(shares[w].cutOff, s.cutOff[w]) << s.name << ", wave " << w + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(studies, survivalTest, ::testing::ValuesIn(studies), caseName());

TEST(labSummaryTextTest, NamesTheWavesGamesWereCutOffIn) {
    std::vector<gameResult> games = {game(0, 2, true), game(1, 2, true), game(2, 3, false), game(3, 4, true)};
    std::string text = labSummary(games).text(7, 5000);
    EXPECT_NE(text.find("bot gunner, 4 games, seeds 7 to 10, 3 cut off at 5000 updates\n"), std::string::npos) << text;
    EXPECT_NE(text.find("wave   1 100.0%   wave   2 100.0%   wave   3 100.0%   wave   4  50.0%\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("cut off at the update limit, still alive: 2 in wave 2, 1 in wave 4\n"), std::string::npos)
        << text;
    std::string plain = labSummary({game(0, 2, false)}).text(7, 5000);
    EXPECT_EQ(plain.find("cut off at the update limit"), std::string::npos) << plain;
    EXPECT_NE(plain.find("share of games alive at the start of each wave:\nwave   1 100.0%   wave   2 100.0%   wave   3   0.0%\n"),
              std::string::npos)
        << plain;
}

}  // namespace
