// A worker's answer reaches the lab whole however the pipe cuts it up: the recording byte for
// byte (its own lines and all), the wave figures and the row; and an answer that is not one
// is named as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caseName.h"
#include "labAnswer.h"

namespace {

// Answers written by labAnswer::write are cut into pieces and fed to one reader through
// readInPieces, which both tests share. The first test compares what comes out with the results,
// waves and recording that went in; the second feeds malformed bytes and compares the start of the
// problem text. Expected values are built by calling the same helpers again, so these must return
// equal values at each call.
gameResult someResult(int game) {
    gameResult r;
    r.game = game;
    r.seed = 40 + static_cast<unsigned>(game);
    r.bot = "gunner";
    r.waves = 3;
    r.score = 1234;
    r.updates = 9000;
    r.moneySpent = 2;
    r.cutOff = true;
    return r;
}

waveTable someWaves() {
    waveTable t;
    t.at(1) = {1, 10, 8, 0, 1, 0};
    t.at(2) = {1, 12, 11, 1, 0, 1};
    t.at(3) = {1, 5, 2, 3, 0, 0};
    return t;
}

// Agrees with someResult(1): seed 41 is 40 + 1, and the end line repeats its 9000 updates and
// score 1234. Its line breaks are why a recording travels with a stated size.
const std::string recording = "gamehost-replay 1\ngame Korvath\nseed 41\nm 0 1 2 0\n~ OPQO\nend 9000 1234\n";

// Feeds `bytes` to a reader `piece` bytes at a time and collects what it reads.
std::vector<labAnswer::game> readInPieces(const std::string& bytes, size_t piece, std::string& problem,
                                          bool& failed) {
    labAnswer reader;
    std::vector<labAnswer::game> games;
    failed = false;
    for (size_t at = 0; at < bytes.size() && !failed; at += piece) {
        // The last piece may be shorter: 10 bytes in pieces of 7 go in as 7, then 3.
        reader.take(bytes.data() + at, std::min(piece, bytes.size() - at));
        labAnswer::game g;
        labAnswer::step step;
        // One piece can complete several games, so the reader is drained before it gets more
        // bytes.
        while ((step = reader.next(g, problem)) != labAnswer::needMore) {
            if (step == labAnswer::failed) {
                failed = true;
                break;
            }
            games.push_back(g);
        }
    }
    return games;
}

TEST(labAnswerTest, ArrivesWholeInPiecesOfAnySize) {
    std::string bytes = labAnswer::write(someResult(1), someWaves(), &recording) +
                        labAnswer::write(someResult(2), someWaves(), nullptr) +
                        labAnswer::write(someResult(3), waveTable(), &recording);
    for (size_t piece : {size_t(1), size_t(2), size_t(7), size_t(64), bytes.size()}) {
        std::string problem;
        bool failed = false;
        std::vector<labAnswer::game> games = readInPieces(bytes, piece, problem, failed);
        ASSERT_FALSE(failed) << problem;
        ASSERT_EQ(games.size(), 3u) << "pieces of " << piece;
        EXPECT_TRUE(games[0].recorded);
        EXPECT_EQ(games[0].recording, recording);
        EXPECT_EQ(games[0].result.csvRow(), someResult(1).csvRow());
        EXPECT_EQ(games[0].waves.csv(), someWaves().csv());
        // When all bytes come as one piece, g still holds game 1 as game 2 is read into it; no
        // recording may be left over.
        EXPECT_FALSE(games[1].recorded);
        EXPECT_EQ(games[1].recording, "");
        EXPECT_EQ(games[1].result.game, 2);
        EXPECT_TRUE(games[2].recorded);
        EXPECT_TRUE(games[2].waves.rows().empty());
    }
}

struct badAnswer {
    const char* name;
    std::string bytes;
    const char* problem;  // what the reader says
};

// In the last case the stated 2 bytes are exactly "ab", so the next line starts right after them
// without a line break.
const badAnswer badAnswers[] = {
    {"the worker's last word", "error game 4: cannot start the game\n", "game 4: cannot start the game"},
    {"a row without its waves", someResult(1).csvRow() + "\n", "a worker answered with '"},
    {"a row that is not one", "waves \nhello\n", "a worker answered with 'hello'"},
    {"a recording of no stated size", "recording lots\n", "a worker answered with 'recording lots'"},
    {"waves that are not", "waves 1,2,3\n", "a worker answered with 'waves 1,2,3'"},
    {"a second recording", "recording 2\nab" "recording 2\ncd", "a worker answered with 'recording 2'"},
};

class labAnswerRefusalTest : public ::testing::TestWithParam<badAnswer> {};

TEST_P(labAnswerRefusalTest, IsNamed) {
    std::string problem;
    bool failed = false;
    std::vector<labAnswer::game> games = readInPieces(GetParam().bytes, 3, problem, failed);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(games.empty());
    // Just the first characters are compared, so an entry may stop at the opening quote and leave
    // out the long row that follows.
    EXPECT_EQ(problem.compare(0, std::string(GetParam().problem).size(), GetParam().problem), 0) << problem;
}

INSTANTIATE_TEST_SUITE_P(answers, labAnswerRefusalTest, ::testing::ValuesIn(badAnswers), caseName());

}  // namespace
