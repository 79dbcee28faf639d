// Waves and phases: the intro, the enemy launcher, the wave-cleared tally, the next wave,
// the city restore and the end of the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "plugin/Korvath.h"
#include "support/playHelpers.h"
#include "support/settings.h"

using namespace playTest;

namespace {

using IntroTest = WorldFixture;

TEST_F(IntroTest, introLastsSevenClockSecondsAndMovesNothing) {
    for (int s = 0; s < 7; ++s) {
        setMouse(200, 200, 1);
        world->playUpdate();
        world->playUpdate();
        setMouse(200, 200, 0);
        EXPECT_TRUE(world->waveIntro) << "second " << s;
        EXPECT_TRUE(world->playerMissles.empty());
        EXPECT_FALSE(world->leftHeld);  // no input is read
        EXPECT_EQ(world->launchTimer, 0);
        tick();
    }
    world->playUpdate();
    EXPECT_FALSE(world->waveIntro);
    EXPECT_EQ(world->phaseClock, nullptr);
    EXPECT_EQ(world->launchTimer, 0);  // the intro's last update is not a combat update
    int delay = world->launchDelay;
    world->playUpdate();
    EXPECT_EQ(world->launchTimer, delay > 0 ? 1 : 0);
    EXPECT_EQ(world->enemiesToLaunch, delay > 0 ? 10 : 9);
}

class LauncherTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        world->launchDelay = 0;
        world->launchTimer = 0;
    }

    // One combat update seeded with `seed`; true if the launcher fired in it.
    bool seededUpdate(unsigned seed) {
        int before = world->enemiesToLaunch;
        std::srand(seed);
        update();
        return world->enemiesToLaunch == before - 1;
    }
};

TEST_F(LauncherTest, aLaunchAimsANewMissileFromAboveTheScreenAtTheBottomLine) {
    std::srand(4242);
    int targetX = std::rand() % 640;
    int startX = std::rand() % 640;
    BITMAP* look = world->getBitmap(5 + std::rand() % 3);
    for (int i = 0; i < 3; ++i) std::rand();  // the missile's random colour
    int nextDelay = std::rand() % 450;

    ASSERT_TRUE(seededUpdate(4242));
    ASSERT_EQ(world->enemyMissles.size(), 1u);
    auto* m = dynamic_cast<enemyMissle*>(world->enemyMissles[0]);
    ASSERT_NE(m, nullptr);
    // Its first update ran at speed 0, so it has not moved yet.
    EXPECT_EQ(m->x, startX);
    EXPECT_EQ(m->y, -15.0);
    EXPECT_EQ(m->targetX, targetX);
    EXPECT_EQ(m->targetY, 480.0);
    EXPECT_EQ(m->angle, angleTo(startX, -15.0, targetX, 480.0));
    EXPECT_EQ(m->topSpeed, world->enemyTopSpeed);
    EXPECT_EQ(m->acceleration, world->enemyAccel);
    EXPECT_EQ(m->sprite, look);
    EXPECT_EQ(world->launchDelay, nextDelay);
    EXPECT_EQ(world->launchTimer, 0);
    EXPECT_EQ(world->enemiesToLaunch, 9);
}

TEST_F(LauncherTest, launchesComeLaunchDelayPlusOneUpdatesApart) {
    update();  // delay 0: the first launch comes at once
    ASSERT_EQ(world->enemiesToLaunch, 9);
    for (int launch = 0; launch < 6; ++launch) {
        int delay = world->launchDelay;
        int updates = 0;
        int before = world->enemiesToLaunch;
        while (world->enemiesToLaunch == before && updates < 1000) {
            update();
            ++updates;
            // Missiles in flight are irrelevant here; clearing them keeps the count exact.
            clearList(world->enemyMissles);
            clearList(world->effects);
        }
        EXPECT_EQ(updates, delay + 1) << "launch " << launch;
    }
}

TEST_F(LauncherTest, fixedDelaysGiveTheirSpacing) {
    for (int delay : {0, 1, 17, 449}) {
        SCOPED_TRACE(delay);
        world->launchDelay = delay;
        world->launchTimer = 0;
        int before = world->enemiesToLaunch;
        int updates = 0;
        while (world->enemiesToLaunch == before && updates < 1000) {
            update();
            ++updates;
            clearList(world->enemyMissles);
            clearList(world->effects);
        }
        EXPECT_EQ(updates, delay + 1);
    }
}

// Plays waves to their tally, removing every missile as soon as it appears so that only
// launches (and no splits) are counted, then lets the tally run out.
TEST_F(LauncherTest, wavesLaunchTenTwelveAndFourteenMissiles) {
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(wave);
        ASSERT_EQ(world->wave, wave);
        int launches = 0;
        int updates = 0;
        while (!world->waveCleared && updates < 20000) {
            int before = world->enemiesToLaunch;
            size_t missilesBefore = world->enemyMissles.size();
            update();
            ++updates;
            if (world->enemiesToLaunch == before - 1) {
                ++launches;
                EXPECT_GT(world->enemyMissles.size(), missilesBefore);
            }
            clearList(world->enemyMissles);
            clearList(world->effects);
        }
        ASSERT_TRUE(world->waveCleared);
        EXPECT_EQ(launches, 10 + 2 * (wave - 1));
        tick(13);
        update();
        ASSERT_FALSE(world->waveCleared);
    }
}

using TallyTest = PlayFixture;

// Ends the wave: every launch done and nothing left on screen, so the next update
// starts the tally.
void startTally(gameWorld* world) {
    world->enemiesToLaunch = 0;
    clearList(world->effects);
    clearList(world->playerMissles);
    world->playUpdate();
    ASSERT_TRUE(world->waveCleared);
}

TEST_F(TallyTest, effectsAndPlayerMissilesHoldTheTallyBackButEnemyMissilesDoNot) {
    world->enemiesToLaunch = 0;
    addPlayerMissile(300, 200);
    update();
    EXPECT_FALSE(world->waveCleared);
    clearList(world->playerMissles);
    clearList(world->effects);

    world->effects.push_back(world->createObject(typeParticle, 300, 200, 0, 0.5, 0.2, 5, 0));
    dynamic_cast<particle*>(world->effects[0])->lifetime = 100000;
    update(3);
    EXPECT_FALSE(world->waveCleared);
    clearList(world->effects);

    addEnemy(300, 300);
    effectsFull = true;  // no smoke from the enemy missile in this update
    update();
    EXPECT_TRUE(world->waveCleared);
    EXPECT_FALSE(world->lowAimWarning);
}

TEST_F(TallyTest, tallyWaitsForTheLaunchesToFinish) {
    world->enemiesToLaunch = 1;
    update(5);
    EXPECT_FALSE(world->waveCleared);
    EXPECT_EQ(world->launchTimer, 5);
}

TEST_F(TallyTest, tallyStartClearsTheLowAimWarning) {
    setMouse(300, 400, 0);
    update();
    ASSERT_TRUE(world->lowAimWarning);
    world->enemiesToLaunch = 0;
    clearList(world->effects);
    update();
    ASSERT_TRUE(world->waveCleared);
    EXPECT_FALSE(world->lowAimWarning);
}

TEST_F(TallyTest, bonusesArePaidOnceAtSecondsTwoAndFive) {
    startTally(world);
    int base = world->score;
    for (int s = 0; s <= 12; ++s) {
        for (int u = 0; u < 4; ++u) {
            update();
            int expected = base + (s >= 2 ? 1400 : 0) + (s >= 5 ? 600 : 0);
            ASSERT_EQ(world->score, expected) << "second " << s << " update " << u;
        }
        EXPECT_EQ(world->citiesSaved, 14);
        EXPECT_EQ(world->missilesRetained, 40);
        EXPECT_TRUE(world->waveCleared);
        tick();
    }
    EXPECT_EQ(world->pendingPoints, 0);  // straight into the score
    // At second 6 the score of 2000 paid one unit of money, and only one.
    EXPECT_EQ(world->money, 1);
    EXPECT_EQ(world->nextBonusScore, 3000);
}

TEST_F(TallyTest, bonusesCountSurvivingCitiesAndStoredMissiles) {
    struct tallyCase {
        int destroyed;
        int left, right;
    };
    for (tallyCase c : std::vector<tallyCase>{{0, 20, 20}, {3, 7, 0}, {13, 0, 1}, {5, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.destroyed << " lost, " << c.left << "+" << c.right);
        for (int i = 0; i < 14; ++i) world->cities[i]->alive = i >= c.destroyed;
        world->leftMissiles = c.left;
        world->rightMissiles = c.right;
        world->score = 0;
        world->money = 0;
        world->nextBonusScore = 1 << 30;
        startTally(world);
        tick(2);
        update();
        tick(3);
        update();
        EXPECT_EQ(world->citiesSaved, 14 - c.destroyed);
        EXPECT_EQ(world->missilesRetained, c.left + c.right);
        EXPECT_EQ(world->score, (14 - c.destroyed) * 100 + (c.left + c.right) * 15);
        tick(8);
        update();
        ASSERT_FALSE(world->waveCleared);
    }
}

TEST_F(TallyTest, countsAreTakenAgainWhileBothAreZero) {
    for (object* c : world->cities) c->alive = false;
    world->leftMissiles = world->rightMissiles = 0;
    world->money = 5;  // the city check at second 6 must not end the game
    startTally(world);
    EXPECT_EQ(world->citiesSaved, 0);
    world->cities[2]->alive = true;
    update();
    EXPECT_EQ(world->citiesSaved, 1);
    world->cities[3]->alive = true;
    update();
    EXPECT_EQ(world->citiesSaved, 1);  // no longer both zero: kept
}

TEST_F(TallyTest, nextWaveIsHarderAndRefillsIntactBases) {
    struct refillCase {
        bool leftUp, rightUp;
    };
    for (refillCase c : std::vector<refillCase>{{true, true}, {false, true}, {true, false}, {false, false}}) {
        SCOPED_TRACE(testing::Message() << c.leftUp << c.rightUp);
        world->missleBases[0]->alive = c.leftUp;
        world->missleBases[1]->alive = c.rightUp;
        world->leftCapacity = 25;
        world->rightCapacity = 30;
        world->leftMissiles = 3;
        world->rightMissiles = 0;
        int wave = world->wave;
        int perWave = world->enemiesPerWave;
        double accel = world->enemyAccel;
        double top = world->enemyTopSpeed;
        startTally(world);
        update();
        tick(13);
        std::srand(808);
        int expectedDelay = std::rand() % 450;
        std::srand(808);
        update();
        ASSERT_FALSE(world->waveCleared);
        EXPECT_EQ(world->phaseClock, nullptr);
        EXPECT_EQ(world->wave, wave + 1);
        EXPECT_EQ(world->enemiesPerWave, perWave + 2);
        EXPECT_EQ(world->enemiesToLaunch, perWave + 2);
        EXPECT_EQ(world->launchDelay, expectedDelay);
        EXPECT_EQ(world->launchTimer, 0);
        EXPECT_EQ(world->enemyAccel, accel + 0.05);
        EXPECT_EQ(world->enemyTopSpeed, top + 0.05);
        EXPECT_EQ(world->leftMissiles, c.leftUp ? 25 : 3);
        EXPECT_EQ(world->rightMissiles, c.rightUp ? 30 : 0);
        EXPECT_EQ(world->citiesSaved, 0);
        EXPECT_EQ(world->missilesRetained, 0);
        EXPECT_FALSE(world->citiesBonusPaid);
        EXPECT_FALSE(world->missilesBonusPaid);
    }
}

TEST_F(TallyTest, speedsAccumulateWaveAfterWave) {
    double accel = 0.2, top = 0.4;
    for (int w = 2; w <= 5; ++w) {
        startTally(world);
        tick(13);
        update();
        accel += 0.05;
        top += 0.05;
        EXPECT_EQ(world->wave, w);
        EXPECT_EQ(world->enemyAccel, accel);
        EXPECT_EQ(world->enemyTopSpeed, top);
        EXPECT_EQ(world->enemiesPerWave, 10 + 2 * (w - 1));
    }
}

TEST_F(TallyTest, enemyMissilesWaitThroughTheTallyAndFlyOnAfterIt) {
    enemyMissle* m = addEnemy(100, 100, 400, 480, 0.4, 0.2);
    update(10);
    ASSERT_GT(m->speed, 0.0);
    world->enemiesToLaunch = 0;
    clearList(world->effects);
    effectsFull = true;
    update();  // the tally starts; the rest of this update still moves the missile
    ASSERT_TRUE(world->waveCleared);
    ASSERT_EQ(world->enemyMissles.size(), 1u);
    double x = m->x, y = m->y, speed = m->speed;
    for (int s = 0; s < 13; ++s) {
        update(5);
        EXPECT_EQ(m->x, x);
        EXPECT_EQ(m->y, y);
        EXPECT_EQ(m->speed, speed);
        tick();
    }
    update();  // the next wave starts
    ASSERT_FALSE(world->waveCleared);
    update();
    ASSERT_FALSE(world->enemyMissles.empty());
    ASSERT_EQ(world->enemyMissles[0], m);
    EXPECT_GT(m->y, y);
}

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
