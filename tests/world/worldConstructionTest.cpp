// A freshly built world: its counters and tuning values, the first intro's countdown, the
// standing objects, the eleven windows, and a teardown that leaves no tick behind.
#include <allegro.h>
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "objects/building.h"
#include "objects/missleBase.h"
#include "play/objectTypes.h"
#include "play/timer.h"
#include "screens/window.h"
#include "fixtures/worldFixture.h"
#include "datafile/datafileIndex.h"
#include "world/tickProbe.h"

namespace {

using NewWorldTest = WorldFixture;

// The fixture supplies a finished world, so these are the values before any game step has run.
// Exact values are expected except for the launch delay.
TEST_F(NewWorldTest, CountersStartAtTheirOpeningValues) {
    EXPECT_EQ(world->score, 0);
    EXPECT_EQ(world->pendingPoints, 0);
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(world->moamCount, 0);
    EXPECT_EQ(world->wave, 1);
    EXPECT_EQ(world->leftMissiles, 20);
    EXPECT_EQ(world->rightMissiles, 20);
    EXPECT_EQ(world->leftCapacity, 20);
    EXPECT_EQ(world->rightCapacity, 20);
    EXPECT_EQ(world->citiesSaved, 0);
    EXPECT_EQ(world->missilesRetained, 0);
    EXPECT_EQ(world->enemiesToLaunch, 10);
    EXPECT_EQ(world->enemiesPerWave, 10);
    EXPECT_EQ(world->launchTimer, 0);
    // The launch delay is held to a range instead of one number: 0 and 449 both pass, 450 fails.
    // The timer beside it must still be exactly 0.
    EXPECT_GE(world->launchDelay, 0);
    EXPECT_LE(world->launchDelay, 449);
}

// EXPECT_DOUBLE_EQ allows only a few units in the last place. A tuning value stored as float would
// fail here, since 0.07 rounded to float is already too far from the double 0.07.
TEST_F(NewWorldTest, TuningValuesStartAtTheirOpeningValues) {
    EXPECT_DOUBLE_EQ(world->playerAccel, 0.07);
    EXPECT_DOUBLE_EQ(world->playerTopSpeed, 10.0);
    EXPECT_DOUBLE_EQ(world->playerBlastRadius, 25.0);
    EXPECT_DOUBLE_EQ(world->enemyAccel, 0.2);
    EXPECT_DOUBLE_EQ(world->enemyTopSpeed, 0.4);
    EXPECT_DOUBLE_EQ(world->enemyBlastRadius, 15.0);
}

TEST_F(NewWorldTest, OnlyTheIntroFlagIsRaised) {
    EXPECT_TRUE(world->waveIntro);
    // The table copies each flag together with its name, because a failed check on f.value alone
    // would not say which flag was raised.
    const struct {
        const char* name;
        bool value;
    } flags[] = {
        {"paused", world->paused},
        {"waveCleared", world->waveCleared},
        {"gameOver", world->gameOver},
        {"baseMode", world->baseMode},
        {"repairMode", world->repairMode},
        {"lowAimWarning", world->lowAimWarning},
        {"citiesBonusPaid", world->citiesBonusPaid},
        {"missilesBonusPaid", world->missilesBonusPaid},
        {"leftHeld", world->leftHeld},
        {"rightHeld", world->rightHeld},
        {"middleHeld", world->middleHeld},
        {"leftClicked", world->leftClicked},
        {"rightClicked", world->rightClicked},
        {"middleClicked", world->middleClicked},
    };
    // EXPECT rather than ASSERT, so one run reports every raised flag instead of stopping at the
    // first.
    for (const auto& f : flags) EXPECT_FALSE(f.value) << f.name;
}

// List equality compares length and order as well as content, so a type that is added, repeated or
// moved fails the test.
TEST_F(NewWorldTest, HitsByTheGroundAndTheEnemyScoreNothingInAFixedOrder) {
    // Building, launch base, silo, enemy missile, turret, enemy blast.
    EXPECT_EQ(world->noScoreTypes, (std::list<int>{29, 9, 10, 30, 11, 32}));
}

// The two clocks are asserted non-null first because the later lines dereference phaseClock.
TEST_F(NewWorldTest, TheIntroCountsSevenClockSecondsFromAResetCounter) {
    ASSERT_NE(world->gameClock, nullptr);
    ASSERT_NE(world->phaseClock, nullptr);
    EXPECT_EQ(clockSeconds.load(), 0);
    EXPECT_EQ(world->phaseClock->elapsed(), 0);
    EXPECT_EQ(world->phaseClock->remaining(), 7);
    // Six of the seven seconds leave one to go, so the phase must still be running; the seventh
    // must end it. Together the two steps pin the limit at exactly 7, neither one early nor one
    // late.
    tick(6);
    EXPECT_FALSE(world->phaseClock->expired());
    tick(1);
    EXPECT_TRUE(world->phaseClock->expired());
}

TEST_F(NewWorldTest, NoGameObjectIsInFlightAndNoMoamIsOwned) {
    EXPECT_TRUE(world->enemyMissles.empty());
    EXPECT_TRUE(world->playerMissles.empty());
    EXPECT_TRUE(world->effects.empty());
    EXPECT_EQ(world->moamObj, nullptr);
}

// These are pointer comparisons: the world must hold the very bitmap that getBitmap returns, not
// an equal copy. The null checks are needed as well, because two null pointers would also compare
// equal.
TEST_F(NewWorldTest, BackgroundAndCursorAreTheWorldsOwnPictures) {
    EXPECT_EQ(world->background, world->getBitmap(picture::background));
    EXPECT_EQ(world->cursor, world->getBitmap(picture::targetCursor));
    EXPECT_NE(world->background, nullptr);
    EXPECT_NE(world->cursor, nullptr);
}

TEST_F(NewWorldTest, FourteenCitiesStandLeftToRightInAlternatingLooks) {
    // Neighbours stand 32 apart, except for the step of 135 from 237 to 372, which splits the row
    // into two groups of seven around the silo at x 297.
    const int xs[14] = {45, 77, 109, 141, 173, 205, 237, 372, 404, 436, 468, 500, 532, 564};
    // Must stop the test on a mismatch, as the loop indexes the vector up to 13 without a bounds
    // check.
    ASSERT_EQ(world->cities.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE("city " + std::to_string(i));
        building* city = dynamic_cast<building*>(world->cities[i]);
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->type, typeBuilding);
        EXPECT_DOUBLE_EQ(city->x, xs[i]);
        EXPECT_DOUBLE_EQ(city->y, 430);
        EXPECT_TRUE(city->alive);
        // The alternation follows the index straight across the middle gap: city 6 has look A and
        // city 7 has look B.
        bool even = i % 2 == 0;
        EXPECT_EQ(city->sprite, world->getBitmap(even ? picture::cityA : picture::cityB));
        EXPECT_EQ(city->destroyedSprite, world->getBitmap(even ? picture::cityARubble : picture::cityBRubble));
    }
}

TEST_F(NewWorldTest, BasesTurretsSiloAndBlocksStandWhereTheyBelong) {
    const struct {
        const char* name;
        // All kinds are held as object pointers, so one loop can check the type and position they
        // have in common.
        object* o;
        int type;
        double x, y;
    } standing[] = {
        {"left launch base", world->missleBases.at(0), typeMissleBase, -1, 365},
        {"right launch base", world->missleBases.at(1), typeMissleBase, 594, 365},
        {"left turret", world->turrets.at(0), typeTurret, 13, 360},
        {"right turret", world->turrets.at(1), typeTurret, 608, 360},
        {"silo", world->moamBaseObj, typeMoamBase, 297, 427},
        {"left block", world->leftBaseBlock, typeBuilding, -1, 413},
        {"right block", world->rightBaseBlock, typeBuilding, 594, 413},
    };
    // The at() calls above throw if an entry is missing; these sizes also catch a surplus one.
    EXPECT_EQ(world->missleBases.size(), 2u);
    EXPECT_EQ(world->turrets.size(), 2u);
    for (const auto& s : standing) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.o, nullptr);
        EXPECT_EQ(s.o->type, s.type);
        EXPECT_DOUBLE_EQ(s.o->x, s.x);
        EXPECT_DOUBLE_EQ(s.o->y, s.y);
    }
    // A null block would already have ended the test at the ASSERT_NE in the loop above, so both
    // can be dereferenced here.
    for (object* block : {world->leftBaseBlock, world->rightBaseBlock}) {
        EXPECT_DOUBLE_EQ(block->width, 48);
        EXPECT_DOUBLE_EQ(block->height, 32);
        // Made while no city existed yet: the even look.
        EXPECT_EQ(block->sprite, world->getBitmap(picture::cityA));
    }
    for (object* base : world->missleBases) {
        missleBase* b = dynamic_cast<missleBase*>(base);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->sprite, world->getBitmap(picture::launchBase));
        EXPECT_EQ(b->destroyedSprite, world->getBitmap(picture::launchBaseWrecked));
    }
}

// One expected window. The holder only labels failures. The colour is kept as separate red, green
// and blue because makecol packs it for the current pixel format, which is not fixed when this
// constant table is set up.
struct windowRow {
    const char* holder;
    const char* label;
    double x, y, width, height;
    int r, g, b;
    int type;
};

// The eleven windows as the player meets them: three on the heads-up bar, eight in the shop.
const windowRow windowRows[] = {
    {"shopButton", "Shop", 100, 462, 40, 15, 0, 0, 255, 0},
    {"baseButton", "Open Base", 280, 462, 80, 15, 0, 0, 255, 0},
    {"launchButton", "LAUNCH", 365, 462, 50, 15, 255, 0, 0, 0},
    {"shopWindows[0]", "", 120, 50, 400, 350, 0, 0, 0, 0},
    {"shopWindows[1]", "Resume", 290, 375, 60, 20, 0, 0, 255, 1},
    {"shopWindows[2]", "Add", 440, 100, 60, 15, 0, 0, 255, 2},
    {"shopWindows[3]", "Add", 440, 120, 60, 15, 0, 0, 255, 3},
    {"shopWindows[4]", "Buy", 440, 160, 60, 15, 0, 0, 255, 4},
    {"shopWindows[5]", "Buy", 440, 180, 60, 15, 0, 0, 255, 5},
    {"shopWindows[6]", "Fix", 440, 200, 60, 15, 0, 0, 255, 6},
    {"shopWindows[7]", "Buy", 440, 240, 60, 15, 0, 0, 255, 7},
};

TEST_F(NewWorldTest, ElevenWindowsWithTheirPlacesLabelsAndColours) {
    ASSERT_EQ(world->shopWindows.size(), 8u);
    // The order must match windowRows, since the two are compared index by index: heads-up bar
    // first, then the shop windows.
    std::vector<window*> windows = {world->shopButton, world->baseButton, world->launchButton};
    windows.insert(windows.end(), world->shopWindows.begin(), world->shopWindows.end());
    // Guards the table lookup: with more windows than rows, windowRows[i] would read past its end.
    ASSERT_EQ(windows.size(), sizeof windowRows / sizeof windowRows[0]);
    for (size_t i = 0; i < windows.size(); ++i) {
        const windowRow& row = windowRows[i];
        SCOPED_TRACE(row.holder);
        window* w = windows[i];
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->text, row.label);
        EXPECT_DOUBLE_EQ(w->x, row.x);
        EXPECT_DOUBLE_EQ(w->y, row.y);
        EXPECT_DOUBLE_EQ(w->width, row.width);
        EXPECT_DOUBLE_EQ(w->height, row.height);
        EXPECT_EQ(w->colour, makecol(row.r, row.g, row.b));
        EXPECT_EQ(w->type, row.type);
        EXPECT_FALSE(w->hasSprite);
        EXPECT_EQ(w->sprite, nullptr);
    }
    // Ties each shop window's type to its position, 0 to 7, independently of the table.
    for (size_t i = 0; i < world->shopWindows.size(); ++i) EXPECT_EQ(world->shopWindows[i]->type, static_cast<int>(i));
}

// Uses no fixture, so the test itself decides when the world is deleted and can count
// registrations afterwards.
TEST(WorldLifetimeTest, TeardownRemovesTheGameTimeTick) {
    // A tick left over from elsewhere would distort the counts below, so the test goes no further
    // unless it starts from zero.
    ASSERT_EQ(tickRegistrations(clockTick), 0);
    gameWorld* world = new gameWorld();
    EXPECT_EQ(tickRegistrations(clockTick), 1) << "a new world starts the game-time tick";
    // Allegro counts 1193181 timer units to a second, so this period makes one clock second last
    // about 0.84 real seconds.
    EXPECT_EQ(tickPeriod(clockTick), 1000000);
    delete world;
    EXPECT_EQ(tickRegistrations(clockTick), 0) << "a deleted world must leave no tick behind";
}

TEST(WorldLifetimeTest, TeardownRemovesTheTickEvenWhileTheShopHasItStopped) {
    gameWorld* world = new gameWorld();
    // The count is not checked between stopping and deleting; what matters is that none remains at
    // the end.
    world->gameClock->setStopped(true);
    delete world;
    EXPECT_EQ(tickRegistrations(clockTick), 0);
}

TEST(WorldLifetimeTest, ASecondWorldRestartsTheCounterAfterTheFirstIsGone) {
    gameWorld* first = new gameWorld();
    first->gameClock->setStopped(true);
    // Calls the callback directly instead of waiting for the timer. 25 is well past the
    // seven-second intro, so a count carried over would show in the second world.
    for (int i = 0; i < 25; ++i) clockTick();
    // The first world must go before the second is built, because both use the one global
    // clockSeconds.
    delete first;
    gameWorld* second = new gameWorld();
    second->gameClock->setStopped(true);
    EXPECT_EQ(clockSeconds.load(), 0);
    EXPECT_EQ(second->phaseClock->remaining(), 7);
    EXPECT_EQ(second->cities.size(), 14u);
    delete second;
    EXPECT_EQ(tickRegistrations(clockTick), 0);
}

}  // namespace
