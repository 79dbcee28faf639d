// The block pool behind particles and blasts: blocks go back to the lane they were taken
// for, a lane with nothing free borrows before the pool grows, and the pool's own
// bookkeeping never touches the bytes a caller was given.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "objects/objectPool.h"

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

}  // namespace
