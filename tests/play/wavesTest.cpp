// Waves: the intro and the enemy launcher. The wave-cleared tally and the next wave are in
// tallyTest, the city restore and the end of the game in tallyEndTest.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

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
    BITMAP* look = world->getBitmap(picture::enemyMissileA + std::rand() % picture::enemyMissileLooks);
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

}  // namespace
