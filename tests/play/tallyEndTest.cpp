// How a tally ends: a lost city restored for money, the end of the game, clock seconds that
// arrive in bursts, and the end of the game as the host sees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "plugin/Korvath.h"
#include "play/tallyHelpers.h"
#include "fixtures/playHelpers.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"

using namespace playTest;

namespace {

using TallyTest = PlayFixture;

TEST_F(TallyTest, aLostCityIsRestoredForMoneyAtSecondSix) {
    for (object* c : world->cities) {
        c->alive = false;
        c->collidable = false;
    }
    world->money = 2;
    startTally(world);
    tick(6);
    std::srand(99);
    int index = std::rand() % 14;
    std::srand(99);
    update();
    EXPECT_EQ(world->money, 1);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(world->cities[i]->alive, i == index) << i;
        EXPECT_EQ(world->cities[i]->collidable, i == index) << i;
    }
    update(3);  // a city stands again: nothing more in this second
    EXPECT_EQ(world->money, 1);
    EXPECT_FALSE(world->gameOver);
    tick(7);
    update();
    EXPECT_FALSE(world->waveCleared);
    EXPECT_EQ(world->wave, 2);
}

TEST_F(TallyTest, noCityAndNoMoneyEndsTheGameAtSecondSix) {
    for (object* c : world->cities) c->alive = false;
    world->money = 0;
    world->nextBonusScore = 1 << 30;
    startTally(world);
    tick(5);
    update();
    EXPECT_FALSE(world->gameOver);
    world->gameClock->setStopped(false);
    ASSERT_TRUE(clockRunning());
    tick();
    update();
    EXPECT_TRUE(world->gameOver);
    EXPECT_TRUE(world->paused);
    EXPECT_FALSE(world->waveCleared);
    EXPECT_FALSE(clockRunning());
}

// Clock seconds that arrive several at once (a stalled process, a slow machine) must not
// skip a step of the tally.
struct burstCase {
    const char* name;
    bool citiesLost;            // every city destroyed before the tally
    int money;
    std::vector<int> bursts;    // clock seconds that arrive before each update
    int scoreGained;
    int moneyAfter;
    bool cityRestored, over;
    int waveAfter;
};

class TallyBurstTest : public PlayFixture, public ::testing::WithParamInterface<burstCase> {};

TEST_P(TallyBurstTest, everyStepRunsOnceItsSecondHasCome) {
    const burstCase& c = GetParam();
    for (object* city : world->cities) city->alive = city->collidable = !c.citiesLost;
    world->money = c.money;
    startTally(world);
    const int before = world->score;
    for (int seconds : c.bursts) {
        tick(seconds);
        update();
    }
    const int expectedScore = c.citiesLost ? 600 : 2000;
    EXPECT_EQ(world->score - before, c.scoreGained ? expectedScore : 0);
    EXPECT_EQ(world->money, c.moneyAfter);
    int standing = 0;
    for (object* city : world->cities) standing += city->alive ? 1 : 0;
    EXPECT_EQ(standing, c.citiesLost ? (c.cityRestored ? 1 : 0) : 14);
    EXPECT_EQ(world->gameOver, c.over);
    EXPECT_EQ(world->wave, c.waveAfter);
    EXPECT_EQ(world->waveCleared, !c.over && c.waveAfter == 1);  // still tallying, or moved on
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, TallyBurstTest,
    ::testing::Values(
        // 14 cities and 40 missiles: 1400 + 600, and the 2000 points pay the first unit.
        burstCase{"wholeTallyInOneUpdate", false, 0, {13}, true, 1, false, false, 2},
        burstCase{"secondsTwoAndSixSkipped", false, 0, {1, 2, 4}, true, 1, false, false, 1},
        burstCase{"secondsFiveAndSixSkipped", false, 0, {3, 4}, true, 1, false, false, 1},
        burstCase{"burstPastTheEndAfterSecondThree", false, 0, {3, 11}, true, 1, false, false, 2},
        // No city left: one comes back for a unit of money, however the seconds arrive.
        burstCase{"repairWithSecondSixSkipped", true, 2, {5, 3}, true, 1, true, false, 1},
        burstCase{"repairAndNextWaveAtOnce", true, 2, {14}, true, 1, true, false, 2},
        // No city and no money: the game ends, and no next wave begins.
        burstCase{"gameOverWithSecondSixSkipped", true, 0, {5, 2}, true, 0, false, true, 1},
        burstCase{"gameOverAtOnce", true, 0, {20}, true, 0, false, true, 1}),
    [](const ::testing::TestParamInfo<burstCase>& info) { return std::string(info.param.name); });

// The end of the game as the host sees it.
class GameOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::srand(1234);
        mouse_x = 320;
        mouse_y = 200;
        mouse_b = 0;
        game.reset(new Korvath());
        ASSERT_NE(game->world, nullptr) << game->problem;
        game->world->gameClock->setStopped(true);
        particleLimit = 2000;
        effectsFull = false;
        soundVolume = 0;
        game->world->bonusStep = game->world->nextBonusScore = 1500;
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<Korvath> game;
};

TEST_F(GameOverTest, updateReportsTheEndFromTheCallThatEndsTheGame) {
    gameWorld* w = game->world;
    for (int i = 0; i < 7; ++i) clockTick();
    EXPECT_FALSE(game->Update());
    ASSERT_FALSE(w->waveIntro);
    for (object* c : w->cities) c->alive = false;
    w->enemiesToLaunch = 0;
    w->pendingPoints = 40;
    EXPECT_FALSE(game->Update());
    ASSERT_TRUE(w->waveCleared);
    for (int s = 0; s < 5; ++s) {
        clockTick();
        EXPECT_FALSE(game->Update()) << "second " << s + 1;
    }
    clockTick();
    EXPECT_TRUE(game->Update());
    ASSERT_TRUE(w->gameOver);
    int score = w->score;
    int pending = w->pendingPoints;
    // Nothing runs any more: no score roll, no input, no phase.
    mouse_b = 1;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(game->Update());
        mouse_b ^= 1;
    }
    for (int i = 0; i < 20; ++i) clockTick();
    EXPECT_TRUE(game->Update());
    EXPECT_EQ(w->score, score);
    EXPECT_EQ(w->pendingPoints, pending);
    EXPECT_EQ(game->GetScore(), score);
    EXPECT_TRUE(w->playerMissles.empty());
    EXPECT_FALSE(w->waveCleared);
    EXPECT_EQ(w->wave, 1);
    EXPECT_FALSE(clockRunning());
    // A finished game stays finished when the host resumes it.
    game->Resume();
    EXPECT_TRUE(w->paused);
    EXPECT_FALSE(clockRunning());
    EXPECT_TRUE(game->Update());
}

}  // namespace
