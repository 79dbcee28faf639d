// Base mode's repairs: the "Fix" button, what mending a city or a launch base costs, and how
// repair mode ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shopFixture.h"
#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

// Button 6 toggles repair mode, and the toggle is free: a unit goes when something is mended, not
// when the mode starts. The test still needs one unit, since without money the button is grey and
// ignores clicks.
TEST_F(ShopTest, fixTwiceCostsNothing) {
    world->money = 1;
    press(button(6));
    EXPECT_TRUE(world->repairMode);
    EXPECT_EQ(world->money, 1);
    press(button(6));
    EXPECT_FALSE(world->repairMode);
    EXPECT_EQ(world->money, 1);
    EXPECT_EQ(countSounds(sound::button, 1000), 2);
}

TEST_F(ShopTest, repairingACityCostsOneUnit) {
    object* city = world->cities[9];
    city->alive = city->collidable = false;
    // A second wreck that is not pressed, to show that a repair mends the city under the mouse and
    // leaves others down.
    world->cities[10]->alive = false;
    world->money = 3;
    press(city);  // not in repair mode: nothing
    EXPECT_FALSE(city->alive);
    press(button(6));
    press(city);
    EXPECT_TRUE(city->alive);
    EXPECT_TRUE(city->collidable);
    EXPECT_EQ(world->money, 2);
    EXPECT_TRUE(world->repairMode);
    EXPECT_FALSE(world->cities[10]->alive);
    press(world->cities[3]);  // an intact city cannot be repaired
    EXPECT_EQ(world->money, 2);
}

TEST_F(ShopTest, repairingALaunchBaseRevivesItsTurretAndRefillsIt) {
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        object* base = world->missleBases[side];
        object* gun = world->turrets[side];
        int& missiles = side == 0 ? world->leftMissiles : world->rightMissiles;
        (side == 0 ? world->leftCapacity : world->rightCapacity) = 35;
        base->alive = false;
        gun->alive = gun->collidable = false;
        missiles = 0;
        // One unit more than the repair costs. With a single unit the repair itself would end the
        // mode, and the second Fix press below would have nothing to switch off.
        world->money = 2;
        press(button(6));
        press(base);
        EXPECT_TRUE(base->alive);
        EXPECT_TRUE(gun->alive);
        EXPECT_TRUE(gun->collidable);
        // 35 differs from the starting capacity of 20, so this shows that the refill goes up to
        // the side's current capacity.
        EXPECT_EQ(missiles, 35);
        EXPECT_EQ(world->money, 1);
        // Leaves the mode off for the other side, whose first Fix press must switch it on.
        press(button(6));
        ASSERT_FALSE(world->repairMode);
    }
}

TEST_F(ShopTest, spendingTheLastUnitEndsRepairMode) {
    struct lastUnitCase {
        const char* name;
        int buttonIndex;  // -1: repair a city instead
    };
    for (lastUnitCase c : std::vector<lastUnitCase>{{"capacity", 4}, {"moam", 7}, {"acceleration", 2}, {"city", -1}}) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, because the one before ended at 0.
        world->money = 1;
        press(button(6));
        ASSERT_TRUE(world->repairMode);
        if (c.buttonIndex >= 0) {
            press(button(c.buttonIndex));
        } else {
            world->cities[0]->alive = false;
            press(world->cities[0]);
            EXPECT_TRUE(world->cities[0]->alive);
        }
        EXPECT_EQ(world->money, 0);
        EXPECT_FALSE(world->repairMode);
    }
}

TEST_F(ShopTest, noRepairAfterTheMoneyRunsOut) {
    struct overlapCase {
        int money;
        bool secondRepaired;
    };
    for (overlapCase c : std::vector<overlapCase>{{1, false}, {2, true}}) {
        SCOPED_TRACE(c.money);
        // Two wrecked cities under the mouse at once.
        object* a = world->cities[3];
        object* b = world->cities[4];
        b->x = a->x;
        a->alive = b->alive = false;
        world->money = c.money;
        press(button(6));
        press(a);
        EXPECT_TRUE(a->alive);
        EXPECT_EQ(b->alive, c.secondRepaired);
        // One press mends and charges for both cities while units last, so each case ends at 0: 1
        // - 1 and 2 - 2.
        EXPECT_EQ(world->money, c.money - (c.secondRepaired ? 2 : 1));
        if (world->repairMode) press(button(6));
    }
}

TEST_F(ShopTest, resumeEndsRepairModeAndRestartsTheClock) {
    world->money = 1;
    press(button(6));
    ASSERT_TRUE(world->repairMode);
    ASSERT_FALSE(clockRunning());
    sounds.clear();
    // One update with the right button left down, instead of press(), which would release it: the
    // hold has to last into the play update below.
    setMouse(centreX(button(1)), centreY(button(1)), 2);
    world->updateBaseMode();
    EXPECT_FALSE(world->baseMode);
    EXPECT_FALSE(world->repairMode);
    EXPECT_TRUE(clockRunning());
    EXPECT_TRUE(heard(sound::button, 1000));
    // Resume restarted the real tick; stopping it keeps time in the test's hands for the last
    // update.
    world->gameClock->setStopped(true);
    // Back in play: the held press is not a new click.
    world->playUpdate();
    EXPECT_TRUE(world->playerMissles.empty());
}

}  // namespace
