// What the lab counts from outside a game: enemy missiles launched and stopped (one gone from
// high up, or hit by a blast; not one gone at the ground), each once; cities lost, not
// rebuilt; money earned and spent, even in one update; each in the wave it happened in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "gameView.h"
#include "gameWatch.h"
#include "labGame.h"
#include "objects/enemyMissle.h"
#include "objects/moam.h"
#include "play/objectTypes.h"
#include "plugin/Korvath.h"
#include "world/gameWorld.h"

namespace {

class gameWatchTest : public ::testing::Test {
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
        watch.start(*view);
    }
    void TearDown() override {
        if (game) game->End();
    }

    // An enemy missile at (x, y) on its way to the ground at targetX.
    object* launch(double x, double y, int targetX) {
        object* m = world->createObject(typeEnemyMissle, x, y, angleTo(x, y, targetX, 480.0), world->enemyTopSpeed,
                                        world->enemyAccel, targetX, 480);
        world->enemyMissles.push_back(m);
        return m;
    }
    // Takes the missile at `at` out of the list, as the game does when one is done.
    void remove(size_t at) {
        delete world->enemyMissles[at];
        world->enemyMissles.erase(world->enemyMissles.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const waveTable::row& wave(int number) { return watch.waves().rows().at(static_cast<size_t>(number) - 1); }

    static labGame* lab;
    std::unique_ptr<Korvath> game;
    gameWorld* world = nullptr;
    std::unique_ptr<gameView> view;  // the watcher's only way into the world the test changes
    gameWatch watch;
};

labGame* gameWatchTest::lab = nullptr;

TEST_F(gameWatchTest, MissilesLaunchedAndStoppedEachOnce) {
    launch(100, 20, 50);
    launch(300, 40, 320);
    launch(500, 60, 600);
    watch.updated(*view);
    EXPECT_EQ(wave(1).launched, 3);
    EXPECT_EQ(wave(1).stopped, 0);

    remove(1);                              // shot from high up
    world->enemyMissles[0]->alive = false;  // hit by a blast: still listed until the next update
    launch(200, 30, 100);
    watch.updated(*view);
    EXPECT_EQ(wave(1).launched, 4);
    EXPECT_EQ(wave(1).stopped, 2);

    remove(0);  // the one the blast hit goes: counted already
    watch.updated(*view);
    EXPECT_EQ(wave(1).stopped, 2);
    EXPECT_EQ(watch.waves().rows().size(), 1u);
    EXPECT_EQ(wave(1).games, 1);
}

TEST_F(gameWatchTest, AMissileGoneAtTheGroundArrivedThere) {
    object* low = launch(150, 20, 150);
    watch.updated(*view);
    low->y = world->cities.front()->y - low->height;  // touching the cities' tops
    watch.updated(*view);
    remove(0);
    watch.updated(*view);
    EXPECT_EQ(wave(1).launched, 1);
    EXPECT_EQ(wave(1).stopped, 0);
}

// The game frees a missile and may make the next one in the same place of memory: another
// target there is another missile.
TEST_F(gameWatchTest, ANewMissileWhereAnOldOneWasIsNew) {
    object* m = launch(100, 20, 50);
    watch.updated(*view);
    static_cast<enemyMissle*>(m)->targetX = 600;
    m->angle = angleTo(m->x, m->y, 600, 480.0);
    watch.updated(*view);
    EXPECT_EQ(wave(1).launched, 2);
    EXPECT_EQ(wave(1).stopped, 1);
}

TEST_F(gameWatchTest, CitiesLostNotRebuilt) {
    world->cities[3]->alive = false;
    world->cities[9]->alive = false;
    watch.updated(*view);
    world->cities[3]->alive = true;  // rebuilt
    watch.updated(*view);
    world->cities[3]->alive = false;
    watch.updated(*view);
    EXPECT_EQ(wave(1).citiesLost, 3);
}

TEST_F(gameWatchTest, MoneyEarnedAndSpentEvenInOneUpdate) {
    world->nextBonusScore += world->bonusStep;
    world->money += 1;
    watch.updated(*view);
    EXPECT_EQ(wave(1).moneyEarned, 1);
    EXPECT_EQ(wave(1).moneySpent, 0);
    // Paid a dollar and rebuilt a city with it in the same update: the money stands still.
    world->nextBonusScore += world->bonusStep;
    watch.updated(*view);
    EXPECT_EQ(wave(1).moneyEarned, 2);
    EXPECT_EQ(wave(1).moneySpent, 1);
    world->money -= 1;
    watch.updated(*view);
    EXPECT_EQ(wave(1).moneySpent, 2);
    EXPECT_EQ(watch.moneySpent(), 2);
}

TEST_F(gameWatchTest, EachInTheWaveItHappenedIn) {
    launch(100, 20, 50);
    watch.updated(*view);
    world->wave = 2;  // the tally's last update moves the wave on
    world->cities[0]->alive = false;
    watch.updated(*view);
    launch(300, 20, 50);
    world->cities[1]->alive = false;
    watch.updated(*view);
    ASSERT_EQ(watch.waves().rows().size(), 2u);
    EXPECT_EQ(wave(1).launched, 1);
    EXPECT_EQ(wave(1).citiesLost, 1);
    EXPECT_EQ(wave(2).launched, 1);
    EXPECT_EQ(wave(2).citiesLost, 1);
    EXPECT_EQ(wave(2).games, 1);
}

TEST_F(gameWatchTest, FlashBombsCountedAsTheyLeave) {
    world->moamObj = world->createObject(typeMoam, 297, 455, 0, 0, 0, 0, 0);
    moam* bomb = static_cast<moam*>(world->moamObj);
    for (bool launched : {false, true, true, false, true}) {
        bomb->launched = launched;
        watch.updated(*view);
    }
    EXPECT_EQ(watch.flashBombs(), 2);
}

}  // namespace
