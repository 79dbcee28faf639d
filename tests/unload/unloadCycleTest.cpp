// Memory over load, play, delete and unload cycles of the shipped plug-in, as a host that
// offers one game after another goes through them: whatever a game took must be back once
// the game is deleted and the library closed, so the process stays the same size however
// many games it has run.
#include <allegro.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "IGame.h"
#include "updateClock.h"
#include "hostMouse.h"
#include "hostedGame.h"

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's allocator: the bytes it has handed out and not had back.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const char* const pluginPath = "games/korvath/korvath.so";  // from the run folder

// The process's resident memory, in bytes (VmRSS of /proc/self/status).
long residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6) * 1024;
    return -1;
}

// Bytes allocated and not freed: exact, where resident memory also moves with how the
// allocator's free space lies.
long heapInUse() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>(heap.uordblks + heap.hblkhd);
#endif
}

struct memoryFigures {
    long resident;
    long heap;
};

// One game's life as a cycle of the table: how long it is played, how often the player
// fires, and whether the host ends it (End) before deleting it.
struct cycleKind {
    const char* name;
    int updates;     // 0: the game is made and deleted without Start
    int clickEvery;  // updates between two shots
    bool endFirst;   // End before delete
};

std::ostream& operator<<(std::ostream& out, const cycleKind& k) { return out << k.name; }

// Host-owned game time and mouse, as the launcher's, for the whole program.
updateClock gameTime;
hostMouse gameMouse;

class UnloadCycleTest : public ::testing::TestWithParam<cycleKind> {
protected:
    void TearDown() override {
        if (library) dlclose(library);
    }

    GetPluginFunction load() {
        library = dlopen(pluginPath, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            ADD_FAILURE() << "cannot load " << pluginPath << ": " << dlerror();
            return nullptr;
        }
        void* symbol = dlsym(library, "GetPlugin");
        GetPluginFunction getPlugin = nullptr;
        if (symbol) std::memcpy(&getPlugin, &symbol, sizeof getPlugin);
        EXPECT_NE(getPlugin, nullptr);
        return getPlugin;
    }

    void unload() {
        EXPECT_EQ(dlclose(library), 0);
        library = nullptr;
        void* stillThere = dlopen(pluginPath, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(stillThere, nullptr) << "the library stayed loaded after dlclose";
        if (stillThere) dlclose(stillThere);
    }

    // One game of the given kind, from GetPlugin to delete.
    static void runGame(GetPluginFunction getPlugin, const cycleKind& kind) {
        if (!getPlugin) return;
        std::srand(2024);
        IGame* game = getPlugin();
        if (game && kind.updates > 0) {
            EXPECT_TRUE(game->Start());
            play(*game, kind);
            if (kind.endFirst) game->End();
        }
        delete game;
    }

    // Shots high into the sky all over the screen, from both bases in turn, one update
    // pressed and then released: a blast of ring particles for every shot and smoke behind
    // every missile; a frame drawn now and then.
    static void play(IGame& game, const cycleKind& kind) {
        hostedGame hosted(game, gameTime, gameMouse);
        BITMAP* frame = create_bitmap(640, 480);
        mouseState input;
        input.x = 320;
        input.y = 200;
        for (int u = 0; u < kind.updates && !hosted.over(); ++u) {
            input.buttons = 0;
            if (u % kind.clickEvery == 0) {
                const int shot = u / kind.clickEvery;
                input.x = 40 + shot * 97 % 560;
                input.y = 40 + shot * 53 % 240;
                input.buttons = shot % 2 ? 2 : 1;
            }
            hosted.update(input);
            if (frame && u % 60 == 0) hosted.draw(frame);
        }
        if (frame) destroy_bitmap(frame);
    }

    static std::string describe(const std::vector<memoryFigures>& after) {
        std::string text;
        for (const memoryFigures& f : after)
            text += "\n  resident " + std::to_string(f.resident / 1024) + " kB, heap in use " +
                    std::to_string(f.heap / 1024) + " kB";
        return text;
    }

    // Games leave a few hundred bytes on the heap between them at most (the loader's and
    // the C library's own bookkeeping); the game's pools alone are about 1.9 MB.
    static constexpr long heapTolerance = 32 * 1024;

    void* library = nullptr;
};

TEST_P(UnloadCycleTest, theProcessStaysTheSameSizeFromTheSecondCycleOn) {
    // The first cycles settle what is made once per process (the loader's and the C
    // library's own tables, Allegro's caches); from then on every cycle must give back all
    // it takes.
    const int cycles = 6;
    std::vector<memoryFigures> after;
    after.reserve(cycles);
    for (int i = 0; i < cycles; ++i) {
        runGame(load(), GetParam());
        unload();
        ASSERT_FALSE(HasFailure()) << "cycle " << i;
        after.push_back({residentBytes(), heapInUse()});
    }
    memoryFigures most = after[2];
    for (std::size_t i = 3; i < after.size(); ++i) {
        most.resident = std::max(most.resident, after[i].resident);
        most.heap = std::max(most.heap, after[i].heap);
    }
    // Resident memory still moves by up to a megabyte over the first cycles, as the
    // allocator's free space and the loader's mappings settle (measured on a clean CI run:
    // +700 kB with the heap flat). The pools that outlived the plug-in cost 1.8 MB a cycle,
    // over 7 MB by the last: far past this. The heap figure below is the exact one. The
    // sanitizer's allocator keeps freed memory in quarantine: resident memory grows there
    // however much comes back.
#ifndef __SANITIZE_ADDRESS__
    const long residentTolerance = 3 * 1024 * 1024;
    EXPECT_LE(most.resident, after[1].resident + residentTolerance)
        << "a later cycle ended with more resident memory than the second; after each cycle:" << describe(after);
#endif
    EXPECT_LE(most.heap, after[1].heap + heapTolerance)
        << "a later cycle ended with more memory in use than the second; after each cycle:" << describe(after);
}

TEST_P(UnloadCycleTest, aDeletedGameLeavesNoMoreBehindThanOneNeverStarted) {
    // With the library kept loaded, as a host does that offers one game after another: once
    // the game is deleted its particles' and blasts' memory is back, as if it had never
    // been played.
    const cycleKind neverStarted = {"neverStarted", 0, 1, false};
    GetPluginFunction getPlugin = load();
    runGame(getPlugin, neverStarted);
    runGame(getPlugin, neverStarted);
    const memoryFigures before = {residentBytes(), heapInUse()};
    runGame(getPlugin, GetParam());
    runGame(getPlugin, neverStarted);
    const memoryFigures after = {residentBytes(), heapInUse()};
    unload();
    EXPECT_LE(after.heap, before.heap + heapTolerance) << "before and after the game:" << describe({before, after});
}

const cycleKind kinds[] = {
    // Made, not started, deleted: the world alone, with no particle ever made.
    {"madeAndDeleted", 0, 1, false},
    // A minute of heavy fire, ended by the host first.
    {"aMinuteOfFireThenEnd", 3600, 12, true},
    // Deleted in the middle of its blasts, without End: particles and blasts still alive.
    {"deletedMidBlast", 1500, 6, false},
};

INSTANTIATE_TEST_SUITE_P(Cycles, UnloadCycleTest, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<cycleKind>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Allegro without a display, as the lab and the headless launcher run games.
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        std::fprintf(stderr, "cannot start Allegro: %s\n", allegro_error);
        return 1;
    }
    set_color_depth(32);
    if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) != 0) {
        std::fprintf(stderr, "install_sound failed: %s\n", allegro_error);
        return 1;
    }
    if (!gameTime.install() || !gameMouse.install(false)) {
        std::fprintf(stderr, "cannot install the host's clock and mouse\n");
        return 1;
    }
    if (chdir(KORVATH_RUN_DIR) != 0) {
        std::perror("chdir to the run folder");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    gameMouse.uninstall();
    gameTime.uninstall();
    allegro_exit();
    return result;
}
