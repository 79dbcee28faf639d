// The wave-cleared tally: what holds it back, its bonuses, and the next, harder wave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "play/tallyHelpers.h"
#include "fixtures/playHelpers.h"
#include "objects/effectsLoad.h"

using namespace playTest;

namespace {

using TallyTest = PlayFixture;

// Each part leaves one thing in play with no launches due: a player's missile, then an effect,
// then an enemy missile. Only the last lets the tally start.
TEST_F(TallyTest, effectsAndPlayerMissilesHoldTheTallyBackButEnemyMissilesDoNot) {
    world->enemiesToLaunch = 0;
    addPlayerMissile(300, 200);
    update();
    EXPECT_FALSE(world->waveCleared);
    // Both lists are emptied so the missile and its effects cannot be what holds the tally back
    // next, and so the particle added below is effects[0].
    clearList(world->playerMissles);
    clearList(world->effects);

    world->effects.push_back(world->createObject(typeParticle, 300, 200, 0, 0.5, 0.2, 5, 0));
    // A lifetime this long keeps the particle from expiring within the three updates, which would
    // let the tally start.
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
    // A launch sets the timer back to 0, so a reading of 5 after five updates shows that none
    // happened and the one launch is still due.
    EXPECT_EQ(world->launchTimer, 5);
}

TEST_F(TallyTest, tallyStartClearsTheLowAimWarning) {
    // The mouse stays at this low position to the end of the test, so it is the start of the tally
    // that clears the warning, not a better aim.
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
        // Several updates within one clock second would expose a bonus paid per update instead of
        // once.
        for (int u = 0; u < 4; ++u) {
            update();
            // 14 cities at 100 points give 1400 and 40 missiles at 15 give 600. The loop stops at
            // second 12 because the update at second 13 ends the tally.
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
    // The second case, for example, keeps 11 cities and 7 missiles: 1100 + 105 = 1205 points.
    for (tallyCase c : std::vector<tallyCase>{{0, 20, 20}, {3, 7, 0}, {13, 0, 1}, {5, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.destroyed << " lost, " << c.left << "+" << c.right);
        // All 14 cities are set in each case, so no losses carry over from the case before.
        for (int i = 0; i < 14; ++i) world->cities[i]->alive = i >= c.destroyed;
        world->leftMissiles = c.left;
        world->rightMissiles = c.right;
        world->score = 0;
        world->money = 0;
        // A threshold far above the 2000 points a case can reach keeps the score from paying out
        // money.
        world->nextBonusScore = 1 << 30;
        startTally(world);
        tick(2);
        update();
        tick(3);
        update();
        EXPECT_EQ(world->citiesSaved, 14 - c.destroyed);
        EXPECT_EQ(world->missilesRetained, c.left + c.right);
        EXPECT_EQ(world->score, (14 - c.destroyed) * 100 + (c.left + c.right) * 15);
        // 2 + 3 + 8 seconds make 13, which ends this tally so that the next case can start its
        // own.
        tick(8);
        update();
        ASSERT_FALSE(world->waveCleared);
    }
}

TEST_F(TallyTest, countsAreTakenAgainWhileBothAreZero) {
    for (object* c : world->cities) c->alive = false;
    // Missiles must be zero too, as a count above zero on either side stops the recount.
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
        // Read afresh in each pass, because the four cases play consecutive waves of the same
        // world and the values keep growing.
        int wave = world->wave;
        int perWave = world->enemiesPerWave;
        double accel = world->enemyAccel;
        double top = world->enemyTopSpeed;
        startTally(world);
        update();
        tick(13);
        // Seeding twice with the same number lets the test draw the delay first and then have the
        // game draw the same one. This holds only while the delay is the first random number taken
        // in the update that starts the wave.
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
        // A destroyed base keeps what it had, 3 or 0, and an intact one fills to its own capacity.
        // The capacities differ so that a mix-up of the sides would show.
        EXPECT_EQ(world->leftMissiles, c.leftUp ? 25 : 3);
        EXPECT_EQ(world->rightMissiles, c.rightUp ? 30 : 0);
        // The counts must return to zero, since the next tally counts only while both are zero.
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
        // Added one step at a time, as the game does, so that rounding matches and the exact
        // comparison holds.
        accel += 0.05;
        top += 0.05;
        EXPECT_EQ(world->wave, w);
        EXPECT_EQ(world->enemyAccel, accel);
        EXPECT_EQ(world->enemyTopSpeed, top);
        // Wave 2 has 12 enemies and wave 5 has 18.
        EXPECT_EQ(world->enemiesPerWave, 10 + 2 * (w - 1));
    }
}

TEST_F(TallyTest, enemyMissilesWaitThroughTheTallyAndFlyOnAfterIt) {
    enemyMissle* m = addEnemy(100, 100, 400, 480, 0.4, 0.2);
    // A missile starts at speed 0, so it needs some updates before standing still can be told from
    // never having moved.
    update(10);
    ASSERT_GT(m->speed, 0.0);
    world->enemiesToLaunch = 0;
    clearList(world->effects);
    effectsFull = true;
    update();  // the tally starts; the rest of this update still moves the missile
    ASSERT_TRUE(world->waveCleared);
    ASSERT_EQ(world->enemyMissles.size(), 1u);
    // Taken after the update that started the tally, because that one still moved the missile.
    double x = m->x, y = m->y, speed = m->speed;
    // Updates run at seconds 0 to 12, and the last tick brings the clock to 13, when the next
    // update ends the tally.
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
    // The same object must still be there, not a new missile launched by the next wave.
    ASSERT_EQ(world->enemyMissles[0], m);
    EXPECT_GT(m->y, y);
}

}  // namespace
