// GetPlugin with memory running out at each of its allocations in turn, through dlopen as a
// host loads the game: the failure reaches the host, nothing built is left behind, and the
// game-time tick is gone, so unloading the plug-in afterwards is safe.
#include <allegro.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "IGame.h"
#include "world/tickProbe.h"

namespace {

// The replaced global operator new below counts while armed and throws at one chosen call.
bool armed = false;
long allocationsSeen = 0;
long failAt = -1;
long liveBlocks = 0;

void* countedAllocation(std::size_t size) {
    if (armed) {
        if (allocationsSeen++ == failAt) throw std::bad_alloc();
    }
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++liveBlocks;
    return p;
}

void countedRelease(void* p) {
    if (!p) return;
    --liveBlocks;
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return countedAllocation(size); }
void* operator new[](std::size_t size) { return countedAllocation(size); }
void operator delete(void* p) noexcept { countedRelease(p); }
void operator delete[](void* p) noexcept { countedRelease(p); }
void operator delete(void* p, std::size_t) noexcept { countedRelease(p); }
void operator delete[](void* p, std::size_t) noexcept { countedRelease(p); }

namespace {

class GetPluginAllocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = std::string(KORVATH_RUN_DIR) + "/games/korvath/korvath.so";
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        getPlugin = reinterpret_cast<GetPluginFunction>(dlsym(library, "GetPlugin"));
        ASSERT_NE(getPlugin, nullptr);
    }

    void TearDown() override {
        if (library) dlclose(library);
    }

    // Runs GetPlugin with the `failAt`-th allocation failing (-1: none fails) and returns
    // whether the failure came out as std::bad_alloc; a game made is deleted at once.
    bool createFailingAt(long index, long* allocations = nullptr) {
        allocationsSeen = 0;
        failAt = index;
        armed = true;
        bool threw = false;
        IGame* game = nullptr;
        try {
            game = getPlugin();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        armed = false;
        if (allocations) *allocations = allocationsSeen;
        delete game;
        return threw;
    }

    void* library = nullptr;
    GetPluginFunction getPlugin = nullptr;
};

TEST_F(GetPluginAllocationTest, AFailureAtAnyAllocationReleasesEverythingAndRemovesTheTick) {
    // A first game settles whatever is made once per process (caches of the runtime, the
    // sanitizers' own type tables), so that only what each game makes is counted.
    ASSERT_FALSE(createFailingAt(-1));
    const int timersBefore = registeredTimers();
    const long liveBefore = liveBlocks;

    long total = 0;
    ASSERT_FALSE(createFailingAt(-1, &total));
    ASSERT_EQ(liveBlocks, liveBefore) << "a game made and deleted leaves memory behind";
    // Korvath, the world's lists, its objects, windows, clocks and pictures at the least.
    ASSERT_GT(total, 40);

    for (long i = 0; i < total; ++i) {
        SCOPED_TRACE(testing::Message() << "allocation " << i << " of " << total << " fails");
        const long live = liveBlocks;  // the trace above holds memory of its own
        EXPECT_TRUE(createFailingAt(i)) << "the failure did not reach the host";
        EXPECT_EQ(liveBlocks, live) << "memory left behind";
        ASSERT_EQ(registeredTimers(), timersBefore) << "the game-time tick is still registered";
    }

    // The library goes away with no tick left that could call into it.
    dlclose(library);
    library = nullptr;
    EXPECT_EQ(registeredTimers(), timersBefore);
}

}  // namespace
