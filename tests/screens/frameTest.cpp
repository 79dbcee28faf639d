// The whole frame as the host gets it from Korvath::Draw: play screen, shop overlay in
// base mode, and the cursor on top unless the game is paused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "plugin/Korvath.h"
#include "fixtures/playHelpers.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::srand(1234);
        mouse_x = 200;
        mouse_y = 150;
        mouse_b = 0;
        game.reset(new Korvath());
        ASSERT_NE(game->world, nullptr) << game->problem;
        world = game->world;
        world->gameClock->setStopped(true);
        particleLimit = 2000;
        effectsFull = false;
        soundVolume = 0;
        world->bonusStep = world->nextBonusScore = 1500;
    }
    void TearDown() override {
        game.reset();
        mouse_x = mouse_y = mouse_b = 0;
    }

    bitmapPtr frame() {
        bitmapPtr f = blackFrame();
        game->Draw(f.get());
        return f;
    }

    // The play screen, and the shop in base mode, without any cursor.
    bitmapPtr withoutCursor() {
        bitmapPtr f = blackFrame();
        world->drawPlayScreen(f.get());
        if (world->baseMode) world->drawShop(f.get());
        return f;
    }

    // A pixel of the cursor sprite that is drawn (not the mask colour) and that differs
    // from what lies under it in `under`; false if the sprite has none.
    bool visibleCursorPixel(BITMAP* under, int& px, int& py) {
        BITMAP* c = world->cursor;
        for (int y = 0; y < c->h; ++y)
            for (int x = 0; x < c->w; ++x) {
                int colour = getpixel(c, x, y);
                if (colour == bitmap_mask_color(c)) continue;
                if (colour == getpixel(under, mouse_x + x, mouse_y + y)) continue;
                px = x;
                py = y;
                return true;
            }
        return false;
    }

    std::unique_ptr<Korvath> game;
    gameWorld* world = nullptr;
};

TEST_F(FrameTest, theCursorIsDrawnLastAtTheMousePoint) {
    bitmapPtr bare = withoutCursor();
    bitmapPtr full = frame();
    BITMAP* expected = bare.get();
    draw_sprite(expected, world->cursor, mouse_x, mouse_y);
    EXPECT_EQ(differingPixels(full.get(), expected, 0, 0, 639, 479), 0);
    int px = 0, py = 0;
    ASSERT_TRUE(visibleCursorPixel(withoutCursor().get(), px, py));
    EXPECT_EQ(getpixel(full.get(), mouse_x + px, mouse_y + py), getpixel(world->cursor, px, py));
}

TEST_F(FrameTest, aPausedFrameHasNoCursor) {
    bitmapPtr bare = withoutCursor();
    int px = 0, py = 0;
    ASSERT_TRUE(visibleCursorPixel(bare.get(), px, py));
    bitmapPtr running = frame();
    game->Pause();
    bitmapPtr paused = frame();
    EXPECT_NE(getpixel(running.get(), mouse_x + px, mouse_y + py), getpixel(paused.get(), mouse_x + px, mouse_y + py));
    EXPECT_EQ(getpixel(paused.get(), mouse_x + px, mouse_y + py), getpixel(bare.get(), mouse_x + px, mouse_y + py));
    EXPECT_EQ(differingPixels(paused.get(), bare.get(), 0, 0, 639, 479), 0);
    game->Resume();
    world->gameClock->setStopped(true);
    bitmapPtr again = frame();
    EXPECT_EQ(differingPixels(again.get(), running.get(), 0, 0, 639, 479), 0);
}

TEST_F(FrameTest, inBaseModeTheShopCoversThePlayScreenAndTheCursorCoversTheShop) {
    for (int i = 0; i < 7; ++i) clockTick();
    game->Update();  // the intro ends
    mouse_x = 120;
    mouse_y = 470;
    mouse_b = 1;
    game->Update();  // "Shop"
    ASSERT_TRUE(world->baseMode);
    mouse_x = 200;
    mouse_y = 150;
    mouse_b = 0;
    game->Update();
    EXPECT_EQ(world->cursor, world->getBitmap(picture::pointer));

    bitmapPtr playOnly = blackFrame();
    world->drawPlayScreen(playOnly.get());
    bitmapPtr bare = withoutCursor();
    // The shop's black panel is drawn over the play screen.
    EXPECT_GT(differingPixels(playOnly.get(), bare.get(), 120, 50, 520, 400), 0);
    int px = 0, py = 0;
    ASSERT_TRUE(visibleCursorPixel(bare.get(), px, py));
    bitmapPtr full = frame();
    EXPECT_EQ(getpixel(full.get(), mouse_x + px, mouse_y + py), getpixel(world->cursor, px, py));
    game->Pause();
    bitmapPtr paused = frame();
    EXPECT_EQ(differingPixels(paused.get(), bare.get(), 0, 0, 639, 479), 0);
}

// Kept as the game has always done it: the host's resume restarts game time even while
// the shop, which stopped it, is still open.
TEST_F(FrameTest, resumeRestartsTheTickEvenInTheShop) {
    for (int i = 0; i < 7; ++i) clockTick();
    game->Update();
    mouse_x = 120;
    mouse_y = 470;
    mouse_b = 1;
    game->Update();
    ASSERT_TRUE(world->baseMode);
    ASSERT_FALSE(clockRunning());
    game->Pause();
    EXPECT_FALSE(clockRunning());
    game->Resume();
    EXPECT_TRUE(clockRunning());
    EXPECT_TRUE(world->baseMode);
    EXPECT_FALSE(world->paused);
    world->gameClock->setStopped(true);
}

TEST_F(FrameTest, cursorPicksTheButtonRowLookBelowTheFiringLine) {
    for (int i = 0; i < 7; ++i) clockTick();
    game->Update();
    struct rowCase {
        int y;
        int bitmap;
    };
    for (rowCase c : {rowCase{459, picture::targetCursor}, rowCase{460, picture::pointer},
                      rowCase{100, picture::targetCursor}, rowCase{479, picture::pointer}}) {
        mouse_y = c.y;
        game->Update();
        EXPECT_EQ(world->cursor, world->getBitmap(c.bitmap)) << c.y;
    }
}

}  // namespace
