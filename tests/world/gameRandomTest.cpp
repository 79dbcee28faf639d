// The game's random numbers must be the C library's rand() sequence, value for value, however
// the calls are split between game sessions and plain rand() calls outside them, on every
// kind of state a host can set up, and across a host switching between states of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "ownRandomState.h"
#include "support/gameRandom.h"

namespace {

// A state the library is put into for one case; `bytes` 0 means srand() on its own state.
struct stateKind {
    const char* name;
    std::size_t bytes;
    bool stepped;  // a kind the game steps itself (every kind with a feedback array)
};

std::ostream& operator<<(std::ostream& out, const stateKind& k) { return out << k.name; }

const stateKind kinds[] = {
    {"srand", 0, true},
    {"8 bytes (no feedback array)", 8, false},
    {"32 bytes", 32, true},
    {"64 bytes", 64, true},
    {"128 bytes", 128, true},
    {"256 bytes", 256, true},
};

// Puts the library into a fresh state of one kind, and back to its own afterwards, so no
// later test draws from a buffer of this one.
class libraryState {
public:
    libraryState(const stateKind& kind, unsigned seed) {
        if (kind.bytes == 0) {
            std::srand(seed);
        } else {
            own = std::make_unique<ownRandomState>(seed, buffer, kind.bytes);
        }
    }

private:
    alignas(8) char buffer[256] = {};
    std::unique_ptr<ownRandomState> own;  // after `buffer`, so that it goes first
};

std::vector<int> plainSequence(const stateKind& kind, unsigned seed, int n) {
    libraryState state(kind, seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(std::rand());
    return values;
}

class GameRandomTest : public ::testing::TestWithParam<stateKind> {};

TEST(GameRandomSupport, theLibraryHereIsSteppedDirectly) {
    // Without this every session would quietly fall back to the locked rand().
    EXPECT_TRUE(gameRandom::available());
}

TEST_P(GameRandomTest, sessionsContinueTheLibrarysSequence) {
    const stateKind& kind = GetParam();
    const unsigned seed = 4711;
    const std::vector<int> expected = plainSequence(kind, seed, 6000);

    libraryState state(kind, seed);
    std::vector<int> got;
    // Outside any session, a session across the array's wrap many times over, rand() between
    // sessions, nested sessions, a session that draws nothing, and rand() after the last.
    for (int i = 0; i < 7; ++i) got.push_back(gameRandom::next());
    {
        gameRandom::session s;
        for (int i = 0; i < 2000; ++i) got.push_back(gameRandom::next());
    }
    for (int i = 0; i < 3; ++i) got.push_back(std::rand());
    {
        gameRandom::session outer;
        for (int i = 0; i < 500; ++i) got.push_back(gameRandom::next());
        {
            gameRandom::session inner;
            for (int i = 0; i < 500; ++i) got.push_back(gameRandom::next());
        }
        for (int i = 0; i < 500; ++i) got.push_back(gameRandom::next());
    }
    { gameRandom::session empty; }
    for (int i = 0; i < 100; ++i) {
        gameRandom::session s;
        for (int k = 0; k < i % 37; ++k) got.push_back(gameRandom::next());
    }
    while (got.size() < expected.size()) got.push_back(std::rand());
    EXPECT_EQ(got, expected);
}

TEST_P(GameRandomTest, aStrayRandInsideASessionLeavesTheGamesSequenceAlone) {
    const stateKind& kind = GetParam();
    if (!kind.stepped) GTEST_SKIP() << "the library's own rand() serves this kind";
    const std::vector<int> expected = plainSequence(kind, 99, 300);

    libraryState state(kind, 99);
    std::vector<int> got;
    {
        gameRandom::session s;
        for (int i = 0; i < 100; ++i) {
            got.push_back(gameRandom::next());
            // Drawn from the parked spare state: proof that the session holds the real one.
            (void)std::rand();
        }
    }
    while (got.size() < expected.size()) got.push_back(std::rand());
    EXPECT_EQ(got, expected);
}

TEST_P(GameRandomTest, drawUntilStopsRightAfterTheFirstWantedRemainder) {
    const stateKind& kind = GetParam();
    const std::vector<int> expected = plainSequence(kind, 31337, 20000);

    libraryState state(kind, 31337);
    std::size_t at = 0;  // how far into the sequence the draws are
    // What drawUntil must answer from `at` on: the place of the first wanted remainder among
    // the next `count` numbers, or `count`; and how far it leaves the sequence.
    const auto answer = [&](std::size_t count, int modulus, int wanted, std::size_t& after) {
        for (std::size_t i = 0; i < count; ++i)
            if (expected[at + i] % modulus == wanted) {
                after = at + i + 1;
                return i;
            }
        after = at + count;
        return count;
    };
    const auto check = [&](bool inSession) {
        // Runs of every length from none to well past the state array, hits and misses, the
        // array's end crossed inside runs and between them, with single draws in between.
        for (std::size_t count = 0; count < 160; count += 1 + count / 8) {
            std::size_t after = 0;
            const std::size_t want7 = answer(count, 7, 3, after);
            ASSERT_EQ(gameRandom::drawUntil<7>(count, 3), want7) << "count " << count << " in session " << inSession;
            at = after;
            const std::size_t want500 = answer(count, 500, 499, after);
            ASSERT_EQ(gameRandom::drawUntil<500>(count, 499), want500) << "count " << count;
            at = after;
            ASSERT_EQ(gameRandom::next(), expected[at++]) << "the number after a run, count " << count;
        }
    };
    check(false);
    {
        gameRandom::session s;
        check(true);
    }
    // Handed back where the runs left it.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(std::rand(), expected[at++]);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfState, GameRandomTest, ::testing::ValuesIn(kinds));

TEST(GameRandomSupport, aHostSwitchingToAStateOfItsOwnKeepsBothSequences) {
    // As a host draws: the game's updates on the seeded state, its drawing on a private one
    // entered with setstate around each frame.
    std::srand(2026);
    alignas(8) char privateBuffer[128];
    char* shared = initstate(77, privateBuffer, sizeof privateBuffer);
    setstate(shared);
    std::vector<int> updates, draws;
    for (int frame = 0; frame < 200; ++frame) {
        {
            gameRandom::session s;
            for (int i = 0; i < frame % 13; ++i) updates.push_back(gameRandom::next());
        }
        setstate(privateBuffer);
        {
            gameRandom::session s;
            for (int i = 0; i < frame % 7; ++i) draws.push_back(gameRandom::next());
        }
        setstate(shared);
    }

    std::vector<int> plainUpdates, plainDraws;
    std::srand(2026);
    for (std::size_t i = 0; i < updates.size(); ++i) plainUpdates.push_back(std::rand());
    alignas(8) char again[128];
    {
        ownRandomState drawing(77, again, sizeof again);
        for (std::size_t i = 0; i < draws.size(); ++i) plainDraws.push_back(std::rand());
    }
    EXPECT_EQ(updates, plainUpdates);
    EXPECT_EQ(draws, plainDraws);
}

}  // namespace
