// The silo door, the LAUNCH button and the MOAM: struck on its pad, striking in flight,
// and detonating at its height.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

using MoamTest = PlayFixture;

// --- the silo door ---

struct doorCase {
    const char* name;
    int x, y, button;
    bool sound;
};

class DoorTest : public PlayFixture, public ::testing::WithParamInterface<doorCase> {};

TEST_P(DoorTest, eachClickTogglesDoorLabelAndShield) {
    const doorCase& c = GetParam();
    for (int round = 0; round < 2; ++round) {
        // Each case gets a fresh fixture with the door closed, so the first click has to open it;
        // the second round shows that closing lets it open again.
        for (bool opening : {true, false}) {
            SCOPED_TRACE(testing::Message() << "round " << round << (opening ? " opening" : " closing"));
            sounds.clear();
            click(c.x, c.y, c.button);
            EXPECT_EQ(silo()->open, opening);
            EXPECT_EQ(world->baseButton->text, opening ? "Close Base" : "Open Base");
            EXPECT_EQ(world->moamBaseObj->collidable, !opening);
            EXPECT_EQ(heard(sound::button, 1000), c.sound);
            EXPECT_TRUE(world->playerMissles.empty());
            update();  // the release
        }
    }
}

// The middle click works away from the button, at (200, 200), and is silent; left and right are
// tried on the button itself and are heard.
INSTANTIATE_TEST_SUITE_P(ThreeWays, DoorTest,
                         ::testing::Values(doorCase{"middleClick", 200, 200, 4, false},
                                           doorCase{"leftOnButton", 320, 470, 1, true},
                                           doorCase{"rightOnButton", 281, 463, 2, true}),
                         [](const ::testing::TestParamInfo<doorCase>& info) { return std::string(info.param.name); });

TEST_F(MoamTest, middleAndLeftClickOnTheButtonTogetherToggleTwice) {
    // 1 | 4 holds both buttons in one update. Each toggles the door, so it opens and shuts again
    // and ends closed, as it began.
    click(320, 470, 1 | 4);
    EXPECT_FALSE(silo()->open);
    EXPECT_EQ(world->baseButton->text, "Open Base");
    EXPECT_TRUE(world->moamBaseObj->collidable);
}

// --- the LAUNCH button ---

struct launchCase {
    const char* name;
    int owned;
    bool ready, open, launches;
};

class LaunchTest : public PlayFixture, public ::testing::WithParamInterface<launchCase> {};

TEST_P(LaunchTest, launchesOnlyAReadyMoamInAnOpenSilo) {
    const launchCase& c = GetParam();
    if (c.owned > 0) {
        giveMoams(c.owned);
        // A MOAM that was only given is not ready until it has climbed to the pad; the climbing
        // case skips this step, so its launch must be refused.
        if (c.ready) climbToPad();
    }
    if (c.open) openSilo();
    sounds.clear();
    click(390, 469, 1);
    if (c.owned > 0) {
        EXPECT_EQ(bomb()->launched, c.launches);
        EXPECT_EQ(bomb()->ready, c.ready);
    }
    EXPECT_EQ(heard(sound::launch, 500), c.launches);
    EXPECT_TRUE(world->playerMissles.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LaunchTest,
                         ::testing::Values(launchCase{"noMoam", 0, false, true, false},
                                           launchCase{"climbing", 1, false, true, false},
                                           launchCase{"doorClosed", 1, true, false, false},
                                           launchCase{"readyAndOpen", 1, true, true, true}),
                         [](const ::testing::TestParamInfo<launchCase>& info) { return std::string(info.param.name); });

// --- a MOAM struck while waiting in the open silo ---

TEST_F(MoamTest, anEnemyMissileOnThePadDestroysTheMoamAndTheFourCitiesAround) {
    for (int owned : {1, 2}) {
        SCOPED_TRACE(owned);
        // Both rounds share one world, so the blasts, lost cities and points of the first are
        // reset or they would count in the second.
        clearList(world->effects);
        for (object* c : world->cities) c->alive = c->collidable = true;
        world->pendingPoints = world->score = 0;
        giveMoams(owned);
        climbToPad();
        if (!silo()->open) openSilo();
        moam* m = bomb();
        // The position is copied now because the second update removes the wreck: bomb() then
        // gives the next MOAM or null, while the blast is compared with the old place.
        double x = m->x, y = m->y;
        addEnemy(x + 5, y + 2);
        update();
        EXPECT_FALSE(m->alive);
        EXPECT_TRUE(world->enemyMissles.empty());
        EXPECT_EQ(credited(), 15);  // the MOAM's hit scores
        // Destruction takes two updates. The hit clears alive and credits the points; the blast,
        // the lost cities and the lower count follow in the next update, so the cities still stand
        // here.
        for (object* c : world->cities) EXPECT_TRUE(c->alive);

        sounds.clear();
        update();
        auto found = blasts(typePlayerBlast, 100);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->x, x + 10);
        EXPECT_EQ(found[0]->y, y + 10);
        EXPECT_EQ(found[0]->topSpeed, 10.0);
        EXPECT_EQ(found[0]->acceleration, 1.0);
        EXPECT_TRUE(blasts(typePlayerBlast, 25).empty());
        EXPECT_TRUE(blasts(typePlayerBlast, 300).empty());
        for (int i = 0; i < 14; ++i) {
            // Cities 5, 6, 7 and 8 of the 14 are lost. They stay collidable, so only alive tells
            // them from the standing ones.
            EXPECT_EQ(world->cities[i]->alive, i < 5 || i > 8) << i;
            EXPECT_TRUE(world->cities[i]->collidable) << i;
        }
        EXPECT_TRUE(heard(sound::heavyBlast, 1000));
        EXPECT_EQ(world->moamCount, owned - 1);
        // With two owned, the count drops to 1 and a new MOAM starts at (305, 460), not ready;
        // with one, it drops to 0 and moamObj becomes null.
        if (owned > 1) {
            ASSERT_NE(bomb(), nullptr);
            EXPECT_EQ(bomb()->x, 305.0);
            EXPECT_EQ(bomb()->y, 460.0);
            EXPECT_FALSE(bomb()->ready);
        } else {
            EXPECT_EQ(world->moamObj, nullptr);
        }
    }
}

TEST_F(MoamTest, aMoamStruckOnItsPadCannotBeLaunchedAfterwards) {
    giveMoams(1);
    climbToPad();
    openSilo();
    moam* m = bomb();
    addEnemy(m->x + 5, m->y + 2);
    update();
    ASSERT_FALSE(m->alive);

    // The launch button is still drawn on this frame; a click on it must not fly the wreck.
    sounds.clear();
    // click runs an update of its own, the one in which the wreck blows up, so the blast and the
    // lost cities are checked without another update().
    click(390, 469, 1);
    EXPECT_FALSE(heard(sound::launch, 500));
    EXPECT_EQ(blasts(typePlayerBlast, 100).size(), 1u);
    EXPECT_TRUE(blasts(typePlayerBlast, 300).empty());
    EXPECT_TRUE(heard(sound::heavyBlast, 1000));
    for (int i = 0; i < 14; ++i) EXPECT_EQ(world->cities[i]->alive, i < 5 || i > 8) << i;
    EXPECT_EQ(world->moamCount, 0);
}

TEST_F(MoamTest, aPlayerMissileOnThePadDestroysTheMoamForNothing) {
    giveMoams(1);
    climbToPad();
    openSilo();
    addParkedPlayerMissile(bomb()->x + 5, bomb()->y + 2);
    update();
    EXPECT_FALSE(bomb()->alive);
    EXPECT_TRUE(world->playerMissles.empty());
    EXPECT_EQ(credited(), 0);
    update();
    EXPECT_EQ(blasts(typePlayerBlast, 100).size(), 1u);
    EXPECT_EQ(world->moamCount, 0);
}

TEST_F(MoamTest, aClosedSiloShieldsTheWaitingMoam) {
    giveMoams(1);
    climbToPad();
    addEnemy(bomb()->x + 5, bomb()->y + 2);
    update();
    EXPECT_TRUE(bomb()->alive);  // the closed silo stopped the missile first
    EXPECT_TRUE(world->enemyMissles.empty());
    EXPECT_EQ(credited(), 0);
}

// --- a launched MOAM ---

TEST_F(MoamTest, aFlyingMoamStrikesMissilesAndFliesOn) {
    giveMoams(1);
    climbToPad();
    openSilo();
    bomb()->launched = true;
    double x = bomb()->x;
    addEnemy(x + 5, 300);
    addParkedPlayerMissile(x + 5, 250);
    int updates = 0;
    // The cap of 400 updates ends the loop if a missile is never struck; the two assertions after
    // it then report the failure.
    while ((!world->enemyMissles.empty() || !world->playerMissles.empty()) && updates < 400) {
        update();
        ++updates;
    }
    ASSERT_TRUE(world->enemyMissles.empty());
    ASSERT_TRUE(world->playerMissles.empty());
    EXPECT_TRUE(bomb()->alive);
    // y shrinks as the MOAM climbs, so being above 100 with alive still set means both strikes
    // came before it detonated. Only the enemy missile adds its 15 points.
    EXPECT_GT(bomb()->y, 100.0);
    EXPECT_EQ(credited(), 15);
}

TEST_F(MoamTest, aLaunchedMoamDetonatesAtItsHeightInTwoBlasts) {
    for (int owned : {1, 2}) {
        SCOPED_TRACE(owned);
        clearList(world->effects);
        giveMoams(owned);
        climbToPad();
        if (!silo()->open) openSilo();
        click(390, 469, 1);
        ASSERT_TRUE(bomb()->launched);
        update();  // the release
        int updates = 0;
        while (bomb()->alive && updates < 1000) {
            update();
            ++updates;
        }
        ASSERT_FALSE(bomb()->alive);
        double x = bomb()->x, y = bomb()->y;
        EXPECT_EQ(x, 305.0);
        EXPECT_LE(y, 105.0);
        // As on the pad, the update that clears alive makes no blast yet; both blasts appear in
        // the next one, around the point where the MOAM stopped.
        EXPECT_TRUE(blasts(typePlayerBlast, 300).empty());
        sounds.clear();
        update();
        auto small = blasts(typePlayerBlast, 25);
        auto large = blasts(typePlayerBlast, 300);
        ASSERT_EQ(small.size(), 1u);
        ASSERT_EQ(large.size(), 1u);
        EXPECT_EQ(small[0]->x, x + 10);
        EXPECT_EQ(small[0]->y, y + 10);
        EXPECT_EQ(small[0]->topSpeed, 1.0);
        EXPECT_EQ(small[0]->acceleration, 0.2);
        EXPECT_EQ(large[0]->x, x + 10);
        EXPECT_EQ(large[0]->y, y + 10);
        EXPECT_EQ(large[0]->topSpeed, 10.0);
        EXPECT_EQ(large[0]->acceleration, 1.0);
        EXPECT_TRUE(blasts(typePlayerBlast, 100).empty());
        EXPECT_TRUE(heard(sound::heavyBlast, 500));
        EXPECT_EQ(world->moamCount, owned - 1);
        // Unlike the blast of 100 on the pad, the pair set off at this height leaves all the
        // cities standing.
        for (object* c : world->cities) EXPECT_TRUE(c->alive);
        if (owned > 1) {
            ASSERT_NE(bomb(), nullptr);
            EXPECT_EQ(bomb()->y, 460.0);
            EXPECT_FALSE(bomb()->launched);
        } else {
            EXPECT_EQ(world->moamObj, nullptr);
        }
    }
    clearList(world->effects);
}

TEST_F(MoamTest, nothingHappensToTheMoamWhileNoneIsOwned) {
    giveMoams(1);
    // Clearing the count by hand leaves a MOAM object that is not owned. It has not climbed to the
    // pad, so an unchanged y after 20 updates shows its step was skipped.
    world->moamCount = 0;
    double y = bomb()->y;
    update(20);
    EXPECT_EQ(bomb()->y, y);  // the MOAM step runs only while one is owned
}

}  // namespace
