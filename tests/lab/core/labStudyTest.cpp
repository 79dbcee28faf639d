// study.txt reads back as written, and what is not one is refused naming its line; two
// shards are of one study only when everything but the shard agrees; games.csv carries the
// option choices in every row, quoted where a spreadsheet needs it, and reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labStudy.h"

namespace {

// One valid study serves all tests, and each changes a copy of it or of its text. Written text
// must read back to the same text, a single altered line must be refused by its number, and two
// studies are compared after one change at a time. The last test does the same for games.csv,
// whose header and rows depend on the study's options. The fields agree with each other, so a
// refusal comes from the change alone.
labStudy someStudy() {
    labStudy s;
    s.bot = "gunner";
    s.seed = 11;
    s.games = 10;
    s.limitUpdates = 72000;
    s.maths = "84f5743dde04dc9d";
    s.options = {{"Particles", "2000"}, {"Volume", "MID"}};
    s.shards = 3;
    s.shard = 1;
    // Shard 1 of 3 owns games 1, 4 and 7 of the ten. With 1 and 7 missing, game 4 is the one left,
    // and so both best and worst.
    s.best = 4;
    s.worst = 4;
    s.missing = {1, 7};
    return s;
}

TEST(labStudyTest, ReadsBackAsWritten) {
    labStudy written = someStudy(), read;
    std::string error;
    ASSERT_TRUE(read.read(written.text(), error)) << error;
    EXPECT_EQ(read.text(), written.text());
    EXPECT_EQ(written.text(),
              "korvath-lab study\nbot gunner\nfirst seed 11\ngames 10\nupdate limit 72000\nmaths 84f5743dde04dc9d\n"
              "option Particles=2000\n"
              "option Volume=MID\nshards 3\nshard 1\nbest game 4\nworst game 4\nmissing games 1 7\n");
    // 4 % 3 is 1, this shard's number; 5 % 3 is 2.
    EXPECT_TRUE(read.owns(4));
    EXPECT_FALSE(read.owns(5));
}

TEST(labStudyTest, RefusesWhatIsNotAStudyNamingTheLine) {
    const std::string good = someStudy().text();
    // Replaces the first match. `from` must occur in the text, since replacing at a position that
    // was not found throws.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "line 1 is not 'korvath-lab study'"},
        {replaced("first seed 11", "first seed -1"), "line 3 is not the first seed"},
        {replaced("games 10", "games 0"), "line 4 is not the number of games"},
        {replaced("maths 84f5743dde04dc9d\n", ""), "line 6 is not the maths fingerprint"},
        {replaced("maths 84f5743dde04dc9d", "maths 84F5743DDE04DC9D"), "line 6 is not the maths fingerprint"},
        {replaced("shards 3", "shards 11"), "line 9 is not the number of shards"},
        {replaced("shard 1\n", "shard 3\n"), "line 10 is not this shard's number"},
        {replaced("best game 4", "best game 5"), "line 11 is not the best game of this shard"},
        {replaced("missing games 1 7", "missing games 7 1"), "line 13 is not the missing games"},
        {replaced("missing games 1 7", "missing games 2"), "line 13 is not the missing games"},
        {good + "more\n", "line 14 is not the end"},
    };
    for (const auto& c : cases) {
        labStudy s;
        std::string error;
        EXPECT_FALSE(s.read(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(labStudyTest, ShardsOfOneStudyDifferOnlyInTheirShare) {
    labStudy a = someStudy(), b = someStudy();
    // Shard number, best, worst and missing games belong to the share, so they may all differ
    // within one study.
    b.shard = 2;
    b.best = b.worst = 5;
    b.missing.clear();
    std::string difference;
    EXPECT_TRUE(a.sameStudy(b, difference)) << difference;
    b.options[1].second = "HIGH";
    EXPECT_FALSE(a.sameStudy(b, difference));
    EXPECT_EQ(difference, "option Volume=MID against option Volume=HIGH");
    // Played with other maths, the same seeds are other games.
    b = someStudy();
    // b was reset first, so the maths is the sole difference; the checks below start afresh in the
    // same way.
    b.maths = "0000000000000001";
    EXPECT_FALSE(a.sameStudy(b, difference));
    EXPECT_EQ(difference, "maths 84f5743dde04dc9d against maths 0000000000000001");
    b = someStudy();
    b.shards = 4;
    EXPECT_FALSE(a.sameStudy(b, difference));
    EXPECT_EQ(difference, "shards 3 against shards 4");
    b = someStudy();
    b.options.pop_back();
    EXPECT_FALSE(a.sameStudy(b, difference));
    // With one option fewer, b's shards line stands where a has its second option, and the message
    // shows those two lines.
    EXPECT_EQ(difference, "option Volume=MID against shards 3");
}

TEST(labStudyTest, GamesCsvCarriesTheChoicesInEveryRow) {
    labStudy s = someStudy();
    // A comma puts the value in quotes; quotes inside a value are doubled as well, so "hi" with
    // its quotes ends up between three on each side.
    s.options = {{"Bonus", "1,500"}, {"Say", "\"hi\""}};
    gameResult r;
    r.game = 4;
    // The study's first seed 11 plus game number 4.
    r.seed = 15;
    r.bot = "gunner";
    r.waves = 3;
    r.score = 990;
    r.updates = 7000;
    std::string csv = s.gamesCsv({r});
    EXPECT_EQ(csv, "game,seed,bot,waves,score,updates,money_spent,flash_bombs,cut_off,Bonus,Say\n"
                   "4,15,gunner,3,990,7000,0,0,0,\"1,500\",\"\"\"hi\"\"\"\n");
    std::vector<gameResult> back;
    std::string error;
    ASSERT_TRUE(s.readGamesCsv(csv, back, error)) << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].csvRow(), r.csvRow());
    labStudy other = s;
    other.options[0].second = "500";
    EXPECT_FALSE(other.readGamesCsv(csv, back, error));
    EXPECT_EQ(error, "line 2 is not a game of this study");
    // A changed name already fails at the header, before the row with its differing value is
    // reported.
    other.options[0].first = "Bonus points";
    EXPECT_FALSE(other.readGamesCsv(csv, back, error));
    EXPECT_EQ(error, "line 1 is not the header game,seed,bot,waves,score,updates,money_spent,flash_bombs,cut_off,"
                     "Bonus points,Say");
}

}  // namespace
