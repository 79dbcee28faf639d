// Whole seeded games with scripted heavy play, the shop and the flash bomb, drawn every
// update: every frame's pixels and the end state must match the values this game produced when they were recorded. Any change to what
// is drawn, to the order of rand() calls or to an outcome shows up here.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/playHelpers.h"

using namespace playTest;

namespace {

// A fixed mix of every pixel of a frame into one word. The translucency blender a frame
// leaves behind is not mixed in: the game sets it only for what it draws with it, and
// nothing after a frame draws with what is left.
std::uint64_t mixFrame(std::uint64_t h, BITMAP* frame) {
    const std::uint64_t k = 0x9E3779B97F4A7C15ull;
    for (int y = 0; y < frame->h; ++y) {
        const unsigned char* row = frame->line[y];
        const std::size_t words = static_cast<std::size_t>(frame->w) * 4 / 8;
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t w;
            std::memcpy(&w, row + 8 * i, 8);
            h = (h ^ w) * k;
            h ^= h >> 29;
        }
    }
    return h;
}

// The player's hand: its own little generator, so that the input never touches rand().
class scriptedHand {
public:
    explicit scriptedHand(unsigned seed) : state(seed * 2654435761u + 1) {}

    int next(int n) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(n));
    }

private:
    unsigned state;
};

// Where the shop and bar buttons are, as the game lays them out.
struct spot {
    int x, y;
};
const spot shopButton{120, 470}, resumeButton{320, 385}, buyMoam{470, 247}, fixButton{470, 207},
    addRadius{470, 127}, launchButton{390, 470};

// What one scripted game left: the frame hashes, the end state, and proof that it played.
struct gameRun {
    std::vector<std::uint64_t> checkpoints;  // the running frame hash every 1000 updates
    std::string end;
    int wave, moams, score, shopVisits;
};

// One scripted game: a shot every twenty updates at the lowest enemy missile, from either
// turret; the shop (radius upgrade, two MOAMs, a repair attempt) at 1500; the silo opened at
// 1600 and LAUNCH clicked every 50 updates, so both bombs go up as they stand ready.
gameRun playGame(unsigned seed, unsigned particles, int updates) {
    std::srand(seed);
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    particleLimit = particles;
    effectsFull = false;
    soundVolume = 0;
    std::unique_ptr<gameWorld> world(new gameWorld());
    world->gameClock->setStopped(true);
    world->bonusStep = world->nextBonusScore = 1500;
    world->money = 6;

    bitmapPtr frame(create_bitmap(640, 480));
    scriptedHand hand(seed);
    std::uint64_t h = 0xCBF29CE484222325ull;
    gameRun run{};
    bool wasInShop = false;
    for (int u = 0; u < updates; ++u) {
        if (u % 60 == 0) clockTick();
        int buttons = 0;
        spot at{mouse_x, mouse_y};
        if (u >= 1500 && u < 1560) {
            // The shop visit, one click every ten updates.
            const spot visit[] = {shopButton, addRadius, buyMoam, buyMoam, fixButton, resumeButton};
            if (u % 10 < 2) at = visit[(u - 1500) / 10];
            buttons = u % 10 == 0 ? 1 : 0;
        } else if (u == 1600) {
            buttons = 4;  // opens the silo
        } else if (u > 1600 && u < 3600 && u % 50 == 25) {
            at = launchButton;
            buttons = 1;
        } else if (u % 20 == 0) {
            // At the lowest enemy missile in reach, a little ahead of it.
            const object* lowest = nullptr;
            for (const object* m : world->enemyMissles)
                if (m->alive && m->y > 0 && m->y < 380 && (!lowest || m->y > lowest->y)) lowest = m;
            if (lowest) {
                at = {static_cast<int>(lowest->x) + hand.next(9), static_cast<int>(lowest->y) + 20 + hand.next(20)};
                buttons = hand.next(2) ? 1 : 2;
            }
        }
        mouse_x = at.x;
        mouse_y = at.y;
        mouse_b = buttons;

        if (!world->gameOver) {
            if (world->baseMode && !wasInShop) ++run.shopVisits;
            wasInShop = world->baseMode;
            if (world->baseMode)
                world->updateBaseMode();
            else
                world->playUpdate();
        }
        // The shop's Resume starts the real tick; this game keeps time in its own hands.
        world->gameClock->setStopped(true);

        // What the plug-in draws for the host, over a frame cleared the same way each time.
        clear_to_color(frame.get(), makecol(10, 20, 30));
        world->drawPlayScreen(frame.get());
        if (world->baseMode) world->drawShop(frame.get());
        draw_sprite(frame.get(), world->cursor, mouse_x, mouse_y);
        h = mixFrame(h, frame.get());
        if ((u + 1) % 1000 == 0) run.checkpoints.push_back(h);
    }

    std::ostringstream end;
    end << "score " << world->score << " pending " << world->pendingPoints << " money " << world->money
        << " wave " << world->wave << " missiles " << world->leftMissiles << "/" << world->rightMissiles
        << " moams " << world->moamCount << " enemies " << world->enemyMissles.size() << " players "
        << world->playerMissles.size() << " effects " << world->effects.size() << " over " << world->gameOver
        << " cities ";
    for (object* c : world->cities) end << (c->alive ? '1' : '0');
    end << " next rand " << std::rand();
    run.end = end.str();
    run.wave = world->wave;
    run.moams = world->moamCount;
    run.score = world->score;
    return run;
}

struct recordedGame {
    unsigned seed;
    unsigned particles;
    int updates;
    std::vector<std::uint64_t> checkpoints;
    const char* end;
};

// Recorded from the game as it plays and draws today (the frames' pixels as the game drew
// them before it blended 32-bit sprites itself).
const recordedGame recorded[] = {
    {7, 2000, 6000,
     {0x8b92fc00e0438d90ull, 0x2858d2fcf9ebf27cull, 0xb3896316b8b19aa5ull, 0x92b23c1cac22d21bull, 0xb07caaf37f41ebeeull, 0xe5fe80cfda759cddull},
     "score 1350 pending 0 money 3 wave 2 missiles 9/17 moams 0 enemies 0 players 1 effects 337 over 0 cities 11111101111101 next rand 561179430"},
    {2024, 400, 6000,
     {0xc0dbb1a11ff9c52dull, 0x864483c0ee331791ull, 0x245ba7833a909beeull, 0x2583fbddf6eb34edull, 0x9ee760e3ae7196baull, 0x44b8d89f57649a44ull},
     "score 1365 pending 0 money 3 wave 2 missiles 8/14 moams 0 enemies 0 players 4 effects 398 over 0 cities 11111011110111 next rand 1329946958"},
    {90210, 2000, 6000,
     {0xfdbfc6635f8e9003ull, 0xa7646bc3721239fbull, 0xfd08338074c6e6f7ull, 0xc153747c25365df4ull, 0x48992f5cdd2633f8ull, 0x29ca862d8309a59bull},
     "score 1420 pending 0 money 3 wave 2 missiles 10/13 moams 0 enemies 2 players 5 effects 666 over 0 cities 11101111111111 next rand 559682448"},
};

TEST(FrameHistoryTest, seededGamesDrawEveryFrameAndEndAsRecorded) {
    for (const recordedGame& g : recorded) {
        SCOPED_TRACE("seed " + std::to_string(g.seed) + ", particles " + std::to_string(g.particles));
        gameRun run = playGame(g.seed, g.particles, g.updates);
        std::ostringstream got;
        for (std::uint64_t c : run.checkpoints) got << "0x" << std::hex << c << "ull, ";
        EXPECT_EQ(run.checkpoints, g.checkpoints) << "frame hashes: {" << got.str() << "}";
        EXPECT_EQ(run.end, std::string(g.end));
        // The script really plays the game: points, the shop, both bombs gone, a later wave.
        EXPECT_GT(run.score, 0);
        EXPECT_EQ(run.shopVisits, 1);
        EXPECT_EQ(run.moams, 0);
        EXPECT_GE(run.wave, 2);
    }
}

}  // namespace
