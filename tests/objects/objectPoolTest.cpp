// The block pool behind particles and blasts: blocks go back to the lane they were taken
// for, a lane with nothing free borrows before the pool grows, the pool's own bookkeeping
// never touches the bytes a caller was given, and its memory stays while a game holds the
// pools and goes back once nothing does.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "support/objectPool.h"

namespace {

// A size whose lane byte falls just past the caller's bytes and one that fills its lines.
class ObjectPoolTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ObjectPoolTest, callersBytesSurviveEveryTakeAndGive) {
    const std::size_t bytes = GetParam();
    objectPool pool(bytes, 64);
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 200; ++i) {
        auto* b = static_cast<unsigned char*>(pool.take(i % 2));
        std::memset(b, 0xA0 + i % 16, bytes);
        blocks.push_back(b);
    }
    // Every other block back (each write of a free list or lane lands in a given block or
    // beyond the bytes of a live one), then taken again and filled differently.
    for (std::size_t i = 0; i < blocks.size(); i += 2) pool.give(blocks[i]);
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        blocks[i] = static_cast<unsigned char*>(pool.take(static_cast<int>(i / 2 % 2)));
        std::memset(blocks[i], 0x11, bytes);
    }
    for (std::size_t i = 1; i < blocks.size(); i += 2)
        for (std::size_t k = 0; k < bytes; ++k)
            ASSERT_EQ(blocks[i][k], 0xA0 + i % 16) << "block " << i << ", byte " << k;
    std::set<unsigned char*> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size()) << "a block was handed out twice";
    for (unsigned char* b : blocks) pool.give(b);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, ObjectPoolTest, ::testing::Values(176u, 191u, 192u, 8u));

TEST(ObjectPoolLanes, aBlockFreedInALaneGoesToTheNextTakeOfThatLane) {
    objectPool pool(100, 32);
    void* ring = pool.take(1);
    void* loose = pool.take(0);
    pool.give(ring);
    pool.give(loose);
    // Each lane gets its own block back, whatever the order they were given in.
    EXPECT_EQ(pool.take(0), loose);
    EXPECT_EQ(pool.take(1), ring);
}

TEST(ObjectPoolLanes, aLaneBorrowsFromTheOtherBeforeThePoolGrows) {
    // Blocks taken in lane 0 and given back serve lane 1 next, newest first, instead of
    // fresh memory.
    objectPool pool(64, 1);
    std::vector<void*> given;
    for (int i = 0; i < 300; ++i) given.push_back(pool.take(0));
    for (void* b : given) pool.give(b);
    for (std::size_t i = given.size(); i-- > 0;) ASSERT_EQ(pool.take(1), given[i]) << "block " << i;
}

// A pool's life as a game world drives it: each step is an operation and what the pool
// must hold after it, '+' memory, '-' none. H: a holder comes (a world is made), L: a
// holder goes (a world is torn down), T: a block is taken, G: the last block taken is
// given back, R: every idle pool gives its memory back (the plug-in is unloaded).
struct poolLife {
    const char* name;
    const char* steps;
};

std::ostream& operator<<(std::ostream& out, const poolLife& life) { return out << life.steps; }

class ObjectPoolMemory : public ::testing::TestWithParam<poolLife> {};

TEST_P(ObjectPoolMemory, keepsItsMemoryWhileHeldAndGivesItBackOnceNothingHoldsIt) {
    objectPool pool(100, 40);
    std::vector<void*> taken;
    const std::string steps = GetParam().steps;
    for (std::size_t i = 0; i + 1 < steps.size(); i += 3) {
        const char op = steps[i];
        switch (op) {
            case 'H': objectPool::hold(); break;
            case 'L': objectPool::letGo(); break;
            case 'T': taken.push_back(pool.take()); break;
            case 'G': pool.give(taken.back()); taken.pop_back(); break;
            case 'R': objectPool::releaseIdle(); break;
            default: FAIL() << "unknown step " << op;
        }
        const bool held = pool.bytesHeld() > 0;
        EXPECT_EQ(held, steps[i + 1] == '+') << "after step " << i / 3 + 1 << " (" << op << ")";
        EXPECT_EQ(pool.blocksInUse(), taken.size());
    }
    for (void* b : taken) pool.give(b);
}

const poolLife lives[] = {
    // The memory of a whole wave stays between its blasts while a world lives.
    {"heldIdleKeeps", "H- T+ G+ T+ G+ L-"},
    // A world torn down with particles still alive: the last one back takes the memory along.
    {"lastBlockTakesItAlong", "H- T+ T+ L+ G+ G-"},
    // A new world before the last block is back keeps the memory for itself.
    {"newHolderKeeps", "H- T+ L+ H+ G+ L-"},
    // Two worlds at once: only the last one gone lets the memory go.
    {"twoHolders", "H- H- T+ G+ L+ L-"},
    // Made again by the next block after it went.
    {"madeAgain", "H- T+ G+ L- H- T+ G+ L-"},
    // Blocks taken and given with no world at all (tools, tests) keep the memory until unload.
    {"noHolderKeepsUntilUnload", "T+ G+ T+ G+ R-"},
    // Unloading with a block still out: the block's memory cannot go; it goes at the next unload.
    {"unloadSparesBlocksInUse", "T+ R+ G+ R-"},
};

INSTANTIATE_TEST_SUITE_P(Lives, ObjectPoolMemory, ::testing::ValuesIn(lives),
                         [](const ::testing::TestParamInfo<poolLife>& info) { return std::string(info.param.name); });

TEST(ObjectPoolReserve, theReserveIsMadeWithTheFirstBlockAndServesWithoutGrowing) {
    objectPool pool(100, 300);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "new pool" : "after its memory went back");
        EXPECT_EQ(pool.bytesHeld(), 0u) << "memory before any block was taken";
        std::vector<void*> blocks{pool.take()};
        const std::size_t reserved = pool.bytesHeld();
        EXPECT_GE(reserved, 300u * 100u);
        while (blocks.size() < 300) blocks.push_back(pool.take());
        EXPECT_EQ(pool.bytesHeld(), reserved) << "the reserve did not hold 300 blocks";
        for (void* b : blocks) pool.give(b);
        objectPool::releaseIdle();
    }
}

TEST(ObjectPoolReserve, aHeldPoolServesTheNextWaveFromTheBlocksOfTheLast) {
    // Steady play: a wave needing more than the reserve, then another like it, touches no
    // fresh memory the second time.
    objectPool::hold();
    objectPool pool(100, 10);
    std::size_t afterFirst = 0;
    for (int wave = 0; wave < 2; ++wave) {
        std::vector<void*> blocks;
        for (int i = 0; i < 2000; ++i) blocks.push_back(pool.take());
        if (wave == 0) afterFirst = pool.bytesHeld();
        EXPECT_EQ(pool.bytesHeld(), afterFirst) << "wave " << wave;
        for (void* b : blocks) pool.give(b);
        EXPECT_GT(pool.bytesHeld(), 0u) << "memory went back while held";
    }
    objectPool::letGo();
    EXPECT_EQ(pool.bytesHeld(), 0u);
}

}  // namespace
