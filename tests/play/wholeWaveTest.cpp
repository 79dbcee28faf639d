// A whole wave played through the game's interface and drawn on every update, with a
// flash bomb bought, raised and launched: the path the sanitizer build must be able to
// walk from end to end (missiles drawn above the screen, blasts of every size, the shop).
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "objects/explosionGroup.h"
#include "objects/moam.h"
#include "objects/moamBase.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "plugin/Korvath.h"
#include "world/gameWorld.h"

namespace {

class WholeWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::srand(2024);
        setMouse(320, 200, 0);
        game.reset(new Korvath());
        ASSERT_NE(game->world, nullptr) << game->problem;
        for (gameOption* o = game->GetOptions(); o->name; ++o) o->current = -1;  // the defaults
        ASSERT_TRUE(game->Start());
        world = game->world;
        world->gameClock->setStopped(true);  // game time moves only with step()
        frame = create_bitmap(640, 480);
        ASSERT_NE(frame, nullptr);
    }

    void TearDown() override {
        game.reset();
        if (frame) destroy_bitmap(frame);
    }

    static void setMouse(int x, int y, int buttons) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = buttons;
    }

    // One update and one frame with the mouse as given; a clock second every 50 updates.
    void step(int x, int y, int buttons) {
        setMouse(x, y, buttons);
        game->Update();
        game->Draw(frame);
        if (++updates % 50 == 0) clockTick();
        for (object* e : world->effects) {
            auto* g = dynamic_cast<explosionGroup*>(e);
            if (g && g->radius == 300) sawFlash = true;
        }
    }

    // Press on one update, release on the next.
    void click(int x, int y, int button) {
        step(x, y, button);
        step(x, y, 0);
    }

    std::unique_ptr<Korvath> game;
    gameWorld* world = nullptr;
    BITMAP* frame = nullptr;
    long updates = 0;
    bool sawFlash = false;
};

TEST_F(WholeWaveTest, AWaveWithAFlashBombPlaysAndDrawsToTheNextWave) {
    while (world->waveIntro && updates < 2000) step(320, 200, 0);
    ASSERT_FALSE(world->waveIntro);

    // A dollar of bonus money buys the bomb in the shop; then the silo opens.
    world->money = 1;
    click(120, 469, 1);  // Shop
    ASSERT_TRUE(world->baseMode);
    click(470, 247, 1);  // the bomb's "Buy"
    click(320, 385, 1);  // Resume
    ASSERT_FALSE(world->baseMode);
    ASSERT_EQ(world->moamCount, 1);
    world->gameClock->setStopped(true);  // Resume restarted the real tick
    click(320, 200, 4);
    ASSERT_TRUE(static_cast<moamBase*>(world->moamBaseObj)->open);

    bool launched = false;
    int shot = 0;
    while (!world->waveCleared && updates < 40000) {
        moam* bomb = static_cast<moam*>(world->moamObj);
        if (!launched && bomb && bomb->ready && world->enemyMissles.size() >= 2) {
            click(390, 469, 1);  // LAUNCH
            launched = true;
            continue;
        }
        // Every 30 updates a shot just below the lowest enemy missile, from alternate sides.
        object* lowest = nullptr;
        for (object* m : world->enemyMissles)
            if (m->y > 0 && (!lowest || m->y > lowest->y)) lowest = m;
        if (lowest && updates % 30 == 0 && lowest->y < 340) {
            click(static_cast<int>(lowest->x), static_cast<int>(lowest->y) + 25, (shot++ % 2) ? 2 : 1);
            continue;
        }
        step(320, 200, 0);
    }
    ASSERT_TRUE(world->waveCleared) << "wave 1 did not end in " << updates << " updates";
    EXPECT_TRUE(launched);
    EXPECT_TRUE(sawFlash) << "the launched bomb never made its big blast";
    EXPECT_EQ(world->moamCount, 0);
    EXPECT_GT(shot, 0);

    // Through the tally into the next wave.
    while (world->waveCleared && !world->gameOver && updates < 60000) step(320, 200, 0);
    EXPECT_EQ(world->wave, 2);
    EXPECT_FALSE(world->waveCleared);
    EXPECT_GT(world->score, 0);
}

}  // namespace
