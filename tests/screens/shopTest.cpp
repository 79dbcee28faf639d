// Base mode: entering and leaving the shop, what money buys, and how its buttons take
// clicks. Repairs are in shopRepairTest, the overlay in shopDrawTest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/shopFixture.h"
#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

TEST_F(ShopTest, theShopButtonStopsTheClockAndTheRestOfThatUpdateRuns) {
    // Fresh from the fixture's click: base mode on, the launcher counted that update too.
    EXPECT_TRUE(world->baseMode);
    // holdLauncher set the timer to 0 and the fixture's click ran one playUpdate, so 1 shows that
    // the launcher step still ran in the update that opened the shop. The updateBaseMode after it
    // added nothing.
    EXPECT_EQ(world->launchTimer, 1);
    EXPECT_EQ(world->cursor, world->getBitmap(picture::pointer));
    // Leaves the shop by hand and restarts the clock, so that the second entry can be seen to stop
    // it.
    world->baseMode = false;
    world->gameClock->setStopped(false);
    ASSERT_TRUE(clockRunning());
    click(101, 463, 2);
    EXPECT_TRUE(world->baseMode);
    EXPECT_FALSE(clockRunning());
    EXPECT_TRUE(heard(sound::button, 1000));
    EXPECT_TRUE(world->playerMissles.empty());  // the bar is below the firing line
}

TEST_F(ShopTest, availabilityFollowsMoneyAndLimits) {
    struct stateCase {
        const char* name;
        int money;
        bool accelAtLimit, radiusAtLimit;
        int accelColour, radiusColour, othersColour;
        const char *accelLabel, *radiusLabel;
    };
    // Summed in steps of 0.01, as fourteen purchases do, to land on the same double near 0.21.
    // Computing 0.07 + 14 * 0.01 could differ in the last bits.
    double accelLimit = 0.07;
    for (int i = 0; i < 14; ++i) accelLimit += 0.01;
    const std::vector<stateCase> cases = {
        {"broke", 0, false, false, grey(), grey(), grey(), "Add", "Add"},
        {"brokeAtLimits", 0, true, true, grey(), grey(), grey(), "Add", "Add"},
        {"rich", 3, false, false, blue(), blue(), blue(), "Add", "Add"},
        {"accelAtLimit", 3, true, false, grey(), blue(), blue(), "MAX", "Add"},
        {"radiusAtLimit", 1, false, true, blue(), grey(), blue(), "Add", "MAX"},
    };
    for (const stateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A label that has turned to "MAX" stays so, and would carry over into the next case.
        button(2)->text = button(3)->text = "Add";
        world->money = c.money;
        world->playerAccel = c.accelAtLimit ? accelLimit : 0.07;
        world->playerBlastRadius = c.radiusAtLimit ? 40.0 : 25.0;
        world->updateBaseMode();
        EXPECT_EQ(button(2)->colour, c.accelColour);
        EXPECT_EQ(button(3)->colour, c.radiusColour);
        // These four have no upper limit, so their colour depends on money alone.
        for (int i = 4; i <= 7; ++i) EXPECT_EQ(button(i)->colour, c.othersColour) << i;
        EXPECT_EQ(button(0)->colour, makecol(0, 0, 0));
        EXPECT_EQ(button(1)->colour, blue());
        EXPECT_EQ(button(2)->text, c.accelLabel);
        EXPECT_EQ(button(3)->text, c.radiusLabel);
        for (int i = 4; i <= 7; ++i) EXPECT_EQ(button(i)->text, i == 6 ? "Fix" : "Buy");
    }
}

// The label changes in an update that finds both the limit reached and money in hand. At the limit
// with 0 units it still reads "Add", with 1 it turns to "MAX", and going back to 0 does not undo
// it.
TEST_F(ShopTest, maxAppearsWithMoneyAndStays) {
    world->playerBlastRadius = 40.0;
    world->money = 0;
    world->updateBaseMode();
    EXPECT_EQ(button(3)->text, "Add");
    world->money = 1;
    world->updateBaseMode();
    EXPECT_EQ(button(3)->text, "MAX");
    world->money = 0;
    world->updateBaseMode();
    EXPECT_EQ(button(3)->text, "MAX");
    EXPECT_EQ(button(3)->colour, grey());
}

TEST_F(ShopTest, greyButtonsIgnoreClicksAndResumeAlwaysWorks) {
    world->money = 0;
    for (int i = 2; i <= 7; ++i) press(button(i));
    EXPECT_EQ(world->playerAccel, 0.07);
    EXPECT_EQ(world->playerBlastRadius, 25.0);
    EXPECT_EQ(world->leftCapacity, 20);
    EXPECT_EQ(world->rightCapacity, 20);
    EXPECT_FALSE(world->repairMode);
    EXPECT_EQ(world->moamCount, 0);
    // A refused click makes no sound either.
    EXPECT_TRUE(sounds.empty());
    press(button(1));
    EXPECT_FALSE(world->baseMode);
    EXPECT_TRUE(heard(sound::button, 1000));
}

TEST_F(ShopTest, fourteenAccelerationUpgradesFillTheBar) {
    // Six units more than the fourteen upgrades cost, so that the button goes grey because of the
    // limit and not for lack of money.
    world->money = 20;
    double expected = 0.07;
    for (int i = 0; i < 14; ++i) {
        press(button(2));
        expected += 0.01;
        ASSERT_EQ(world->playerAccel, expected) << "purchase " << i + 1;
        ASSERT_EQ(world->money, 20 - (i + 1));
    }
    EXPECT_EQ(button(2)->text, "MAX");
    EXPECT_EQ(button(2)->colour, grey());
    press(button(2));
    EXPECT_EQ(world->playerAccel, expected);
    EXPECT_EQ(world->money, 6);
    EXPECT_EQ(countSounds(sound::button, 1000), 14);
}

TEST_F(ShopTest, fifteenRadiusUpgradesReachForty) {
    // Fifteen steps of 1 lead from 25 to 40. The sixteenth unit is needed for "MAX" to appear and
    // to show that a further press is not charged.
    world->money = 16;
    for (int i = 0; i < 15; ++i) press(button(3));
    EXPECT_EQ(world->playerBlastRadius, 40.0);
    EXPECT_EQ(world->money, 1);
    EXPECT_EQ(button(3)->text, "MAX");
    press(button(3));
    EXPECT_EQ(world->playerBlastRadius, 40.0);
    EXPECT_EQ(world->money, 1);
    // A new player blast has the bought radius.
    world->baseMode = false;
    // Removes earlier effects, so that the count below can only include this missile's blast.
    clearList(world->effects);
    // Starts on its own target, so a single update is enough to set off the blast.
    addPlayerMissile(300, 200, 300, 200);
    update();
    EXPECT_EQ(blasts(typePlayerBlast, 40).size(), 1u);
}

TEST_F(ShopTest, capacityRefillsItsSideAtOnceEvenWithTheBaseDown) {
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        int& capacity = side == 0 ? world->leftCapacity : world->rightCapacity;
        int& missiles = side == 0 ? world->leftMissiles : world->rightMissiles;
        int& otherMissiles = side == 0 ? world->rightMissiles : world->leftMissiles;
        world->missleBases[side]->alive = false;
        missiles = 0;
        // A marker value: buying for one side must leave the other side's missiles at 4, neither
        // refilled nor emptied.
        otherMissiles = 4;
        world->money = 2;
        press(button(4 + side));
        EXPECT_EQ(capacity, 25);
        EXPECT_EQ(missiles, 25);
        EXPECT_EQ(otherMissiles, 4);
        EXPECT_EQ(world->money, 1);
        // Buying capacity fills the missiles but does not mend the base, unlike a repair, which
        // does both.
        EXPECT_FALSE(world->missleBases[side]->alive);
        press(button(4 + side));
        EXPECT_EQ(capacity, 30);
        EXPECT_EQ(missiles, 30);
        EXPECT_EQ(world->money, 0);
    }
}

TEST_F(ShopTest, theFirstMoamIsMadeAndLaterOnesAreCounted) {
    world->money = 3;
    press(button(7));
    EXPECT_EQ(world->moamCount, 1);
    moam* first = bomb();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 305.0);
    EXPECT_EQ(first->y, 460.0);
    press(button(7));
    press(button(7));
    EXPECT_EQ(world->moamCount, 3);
    // The same object as after the first purchase: later ones raise the count without replacing
    // it.
    EXPECT_EQ(bomb(), first);
    EXPECT_EQ(world->money, 0);
}

TEST_F(ShopTest, aPressHeldFromThePlayScreenIsNoClickInTheShop) {
    world->baseMode = false;
    world->money = 1;
    setMouse(120, 470, 1);
    // Plain update() and not click(), which would let go of the button afterwards.
    update();
    ASSERT_TRUE(world->baseMode);
    // Still held, now over "Buy" for the left side.
    setMouse(centreX(button(4)), centreY(button(4)), 1);
    world->updateBaseMode();
    EXPECT_EQ(world->leftCapacity, 20);
    EXPECT_EQ(world->money, 1);
    // The shop has to see the button up once before a press counts as new.
    setMouse(centreX(button(4)), centreY(button(4)), 0);
    world->updateBaseMode();
    press(button(4));
    EXPECT_EQ(world->leftCapacity, 25);
    EXPECT_EQ(world->money, 0);
}

TEST_F(ShopTest, rightClicksBuyMiddleClicksDoNot) {
    world->money = 2;
    // Values are Allegro's mouse_b bits: 4 is the middle button, 2 the right. Two units are there,
    // so the refusal is not for lack of money.
    press(button(5), 4);
    EXPECT_EQ(world->rightCapacity, 20);
    press(button(5), 2);
    EXPECT_EQ(world->rightCapacity, 25);
    EXPECT_EQ(world->money, 1);
}

TEST_F(ShopTest, theBackdropAndTheLabelsDoNothing) {
    world->money = 3;
    setMouse(200, 105, 1);  // the "ACCELERATION" label
    world->updateBaseMode();
    // Lets go away from the buttons, so that the press on button 0 is a fresh click.
    setMouse(300, 300, 0);
    world->updateBaseMode();
    press(button(0));
    EXPECT_EQ(world->money, 3);
    EXPECT_TRUE(world->baseMode);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(ShopTest, theGameStandsStillInTheShop) {
    // Lifts the fixture's hold on the launcher, which would otherwise keep new enemies away
    // whether or not the shop stops the game.
    world->launchDelay = 0;
    // Given a top speed and acceleration, since with addEnemy's defaults it would stand still in
    // play too.
    addEnemy(100, 100, 100, 480, 0.4, 0.2);
    double y = world->enemyMissles[0]->y;
    // Points waiting to be credited; the score must stay at 0 while the shop is open.
    world->pendingPoints = 5;
    for (int i = 0; i < 20; ++i) world->updateBaseMode();
    EXPECT_EQ(world->enemyMissles.size(), 1u);
    EXPECT_EQ(world->enemyMissles[0]->y, y);
    EXPECT_EQ(world->score, 0);
    EXPECT_EQ(world->enemiesToLaunch, 10);
}

}  // namespace
