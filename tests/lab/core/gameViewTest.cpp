// What the lab's players see of a game through its view: the phase as the gunner asks for it
// (a game over before a pause, a pause before the shop, the shop before a wave's intro or
// tally), each button where the game draws it, and the world's things and missiles as they are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "gameView.h"
#include "labGame.h"
#include "objects/enemyMissle.h"
#include "objects/object.h"
#include "play/objectTypes.h"
#include "plugin/Korvath.h"
#include "world/gameWorld.h"

namespace {

class gameViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(0, chdir(KORVATH_RUN_DIR));
        lab = new labGame();
        ASSERT_TRUE(lab->start()) << lab->error;
    }
    static void TearDownTestSuite() {
        delete lab;
        lab = nullptr;
    }
    void SetUp() override {
        game.reset(new Korvath());
        ASSERT_TRUE(game->world && game->Start());
        world = game->world;
        view.reset(new gameView(*world));
    }
    void TearDown() override {
        if (game) game->End();
    }

    static labGame* lab;
    std::unique_ptr<Korvath> game;
    gameWorld* world = nullptr;
    std::unique_ptr<gameView> view;
};

labGame* gameViewTest::lab = nullptr;

TEST_F(gameViewTest, ThePhaseIsTheFirstThatHolds) {
    using phase = gameView::phase;
    const struct {
        bool over, paused, shop, intro, cleared;
        phase expected;
    } cases[] = {
        {false, false, false, false, false, phase::fighting},
        {true, true, true, true, true, phase::over},
        {false, true, true, true, true, phase::paused},
        {false, false, true, true, true, phase::shop},
        {false, false, false, true, true, phase::waveIntro},
        {false, false, false, false, true, phase::waveCleared},
        {true, false, false, false, false, phase::over},
        {false, true, false, false, false, phase::paused},
    };
    for (const auto& c : cases) {
        world->gameOver = c.over;
        world->paused = c.paused;
        world->baseMode = c.shop;
        world->waveIntro = c.intro;
        world->waveCleared = c.cleared;
        EXPECT_EQ(view->now(), c.expected)
            << "over " << c.over << " paused " << c.paused << " shop " << c.shop << " intro " << c.intro
            << " cleared " << c.cleared;
    }
}

// A bot presses the middle of what it sees: each button must be the one the game draws there.
TEST_F(gameViewTest, EachButtonIsWhereTheGameDrawsIt) {
    using button = gameView::button;
    const struct {
        button which;
        double x, y;
        const char* name;
    } cases[] = {
        {button::leaveShop, 290, 375, "Resume"},   {button::acceleration, 440, 100, "Add"},
        {button::radius, 440, 120, "Add"},         {button::leftCapacity, 440, 160, "Buy"},
        {button::rightCapacity, 440, 180, "Buy"},  {button::repair, 440, 200, "Fix"},
        {button::buyFlashBomb, 440, 240, "Buy"},   {button::openShop, 100, 462, "Shop"},
        {button::launchFlashBomb, 365, 462, "LAUNCH"}, {button::silo, 280, 462, "Open Base"},
    };
    for (const auto& c : cases) {
        gameView::box at = view->buttonAt(c.which);
        EXPECT_EQ(at.x, c.x) << c.name;
        EXPECT_EQ(at.y, c.y) << c.name;
        EXPECT_GT(at.width, 0.0) << c.name;
        EXPECT_GT(at.height, 0.0) << c.name;
    }
}

TEST_F(gameViewTest, ThingsAndMissilesAsTheyAreNow) {
    ASSERT_GT(view->cityCount(), 3);
    world->cities[3]->alive = false;
    EXPECT_FALSE(view->city(3).alive);
    EXPECT_TRUE(view->city(2).alive);
    EXPECT_EQ(view->city(3).at.x, world->cities[3]->x);

    // No bomb made yet is none to see, not a crash.
    world->moamObj = nullptr;
    EXPECT_FALSE(view->flashBomb().body.present);

    ASSERT_EQ(view->enemyMissileCount(), 0);
    for (double x : {100.0, 300.0}) {
        world->enemyMissles.push_back(world->createObject(typeEnemyMissle, x, 20, angleTo(x, 20, 50, 480.0),
                                                          world->enemyTopSpeed, world->enemyAccel, 50, 480));
    }
    ASSERT_EQ(view->enemyMissileCount(), 2);
    gameView::flight first = view->enemyMissile(0), second = view->enemyMissile(1);
    EXPECT_EQ(first.at.x, 100.0);
    EXPECT_EQ(second.at.x, 300.0);
    EXPECT_EQ(first.targetX, 50.0);
    EXPECT_EQ(first.targetY, 480.0);
    EXPECT_EQ(first.topSpeed, world->enemyTopSpeed);
    EXPECT_EQ(first.acceleration, world->enemyAccel);
    EXPECT_NE(first.identity, second.identity);
    world->enemyMissles[1]->alive = false;
    EXPECT_FALSE(view->enemyMissile(1).alive);
}

}  // namespace
