// Firing the turrets: which clicks launch a player missile, from where and toward what.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

using FiringTest = PlayFixture;

// Plays mouse input into the world and checks the missiles launched, the ammunition left and the
// sounds heard. Button 1 belongs to the left turret, index 0, and button 2 to the right one, index
// 1. A click already runs one update with the button down, so its results can be read at once, and
// a further update lets the game see the release before the next press. Loops that reuse one world
// clear its lists, counts or sounds between cases.
struct rowCase {
    int mouseY;
    bool fires;
};

TEST_F(FiringTest, onlyClicksAboveTheButtonRowFire) {
    // The limit lies between 459, the last row that fires, and 460, the first that does not.
    const std::vector<rowCase> rows = {{0, true}, {200, true}, {459, true}, {460, false}, {470, false}, {479, false}};
    for (int button : {1, 2}) {
        for (rowCase r : rows) {
            SCOPED_TRACE(testing::Message() << "button " << button << " y " << r.mouseY);
            clearList(world->playerMissles);
            clearList(world->effects);
            world->leftMissiles = world->rightMissiles = 20;
            sounds.clear();
            // x 200 lies clear of the three heads-up buttons.
            click(200, r.mouseY, button);
            // References to the count of the clicked side and of the other side let the same
            // checks serve both buttons: one shot takes 20 to 19 and leaves the other at 20.
            int& left = button == 1 ? world->leftMissiles : world->rightMissiles;
            int& other = button == 1 ? world->rightMissiles : world->leftMissiles;
            EXPECT_EQ(world->playerMissles.size(), r.fires ? 1u : 0u);
            EXPECT_EQ(left, r.fires ? 19 : 20);
            EXPECT_EQ(other, 20);
            EXPECT_EQ(heard(sound::launch, 1000), r.fires);
            update();  // the release
        }
    }
}

TEST_F(FiringTest, noShotWithoutMissilesOrWithTheTurretDown) {
    struct stateCase {
        const char* what;
        int missiles;
        bool turretUp;
    };
    // Each case blocks the shot for one reason only: no missiles with a working turret, or a full
    // 20 with the turret down.
    for (stateCase c : std::vector<stateCase>{{"empty", 0, true}, {"turret down", 20, false}}) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(testing::Message() << c.what << " side " << side);
            int& count = side == 0 ? world->leftMissiles : world->rightMissiles;
            count = c.missiles;
            world->turrets[side]->alive = c.turretUp;
            // A base already wrecked, so that the turret's loss does not blow it up now.
            world->missleBases[side]->alive = c.turretUp;
            sounds.clear();
            click(200, 200, side == 0 ? 1 : 2);
            EXPECT_TRUE(world->playerMissles.empty());
            // A refused shot must not be charged, so an empty side stays at 0 and does not drop to
            // -1.
            EXPECT_EQ(count, c.missiles);
            EXPECT_FALSE(heard(sound::launch, 1000));
            update();
            // The next round uses the same world, so the turret, base and count are put back;
            // otherwise a leftover state could be what stops its shot.
            world->turrets[side]->alive = world->missleBases[side]->alive = true;
            count = 20;
        }
    }
}

TEST_F(FiringTest, aHeldButtonFiresOnceAndEachNewPressFiresAgain) {
    setMouse(150, 150, 1);
    update(5);
    EXPECT_EQ(world->playerMissles.size(), 1u);
    EXPECT_EQ(world->leftMissiles, 19);
    // The game needs one update with the button up. Without it the second press would look like
    // the same long hold and fire nothing.
    setMouse(150, 150, 0);
    update();
    setMouse(150, 150, 1);
    update(3);
    EXPECT_EQ(world->playerMissles.size(), 2u);
    EXPECT_EQ(world->leftMissiles, 18);
    EXPECT_EQ(countSounds(sound::launch, 1000), 2);
}

TEST_F(FiringTest, bothTurretsFireInOneUpdate) {
    // The buttons are bits of one value, so 1 | 2 holds both down in the same update.
    click(320, 100, 1 | 2);
    ASSERT_EQ(world->playerMissles.size(), 2u);
    EXPECT_EQ(world->leftMissiles, 19);
    EXPECT_EQ(world->rightMissiles, 19);
    // The left turret is handled first, so its missile comes first in the list.
    EXPECT_EQ(world->playerMissles[0]->x, world->turrets[0]->x + 6);
    EXPECT_EQ(world->playerMissles[1]->x, world->turrets[1]->x + 6);
    EXPECT_EQ(countSounds(sound::launch, 1000), 2);
}

TEST_F(FiringTest, missileLeavesTheTurretWithItsAimAndFlightValues) {
    // Set just before firing, so the missile has to take its acceleration from the world at the
    // time of the shot.
    world->playerAccel = 0.12;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        clearList(world->playerMissles);
        object* gun = world->turrets[side];
        // The turret aims during an update; a shot uses the aim of the update before.
        setMouse(100, 100, 0);
        update();
        int aim = gun->angle;
        ASSERT_EQ(aim, angleTo(gun->x, gun->y, 100, 100));
        sounds.clear();
        // Clicks far from the point aimed at, so the old aim and the new one differ. The missile
        // must carry the old angle, while its target is already the new click.
        click(500, 50, side == 0 ? 1 : 2);
        ASSERT_EQ(world->playerMissles.size(), 1u);
        auto* m = dynamic_cast<playerMissle*>(world->playerMissles[0]);
        ASSERT_NE(m, nullptr);
        // Speed is 0 on the first update, so the missile is still where it was made.
        EXPECT_EQ(m->x, gun->x + 6);
        EXPECT_EQ(m->y, gun->y + 12);
        EXPECT_EQ(m->angle, aim);
        EXPECT_EQ(m->targetX, 500.0);
        EXPECT_EQ(m->targetY, 50.0);
        EXPECT_EQ(m->topSpeed, world->playerTopSpeed);
        EXPECT_EQ(m->acceleration, 0.12);
        // By the end of the same update the turret has turned to the click, too late for the
        // missile just fired.
        EXPECT_EQ(gun->angle, angleTo(gun->x, gun->y, 500, 50));
        EXPECT_EQ(sounds, (std::vector<std::pair<int, int>>{{sound::launch, 1000}}));
        update();
    }
}

TEST_F(FiringTest, aFiredMissileFliesToTheClickAndBurstsWhereItArrived) {
    // The flight replayed with the motion rule: one step per update, the first at speed 0.
    double x = world->turrets[0]->x + 6, y = world->turrets[0]->y + 12, speed = 0;
    int flightUpdates = 0;
    for (bool flying = true; flying;) {
        flying = stepToward(x, y, 200, 150, speed);
        // Speed grows after the move, giving steps of 0, a, 2a and so on for an acceleration a. It
        // is compared before adding, so the last increase may go slightly past topSpeed.
        if (world->playerTopSpeed > speed) speed += world->playerAccel;
        ++flightUpdates;
    }

    click(200, 150, 1);
    // Starts at 1 because the click has already run the missile's first update.
    int updates = 1;
    while (!world->playerMissles.empty() && updates < 1000) {
        update();
        ++updates;
    }
    EXPECT_EQ(updates, flightUpdates);
    auto found = blasts(typePlayerBlast, 25);
    ASSERT_EQ(found.size(), 1u);
    // Compared with the end point of the replay, not with 200, 150, so the burst must appear
    // exactly where the last step left the missile.
    EXPECT_EQ(found[0]->x, x);
    EXPECT_EQ(found[0]->y, y);
    EXPECT_EQ(countSounds(sound::missileBurst, 1000), 1);
}

}  // namespace
