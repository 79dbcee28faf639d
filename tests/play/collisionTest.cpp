// Who strikes whom in a combat update: stoppers, missiles, blasts, cities and turrets,
// and a launch base blowing up after its turret is lost.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

using CollisionTest = PlayFixture;

// --- the silo and the two base blocks stop every missile, for no points ---

struct stopperCase {
    const char* name;
    // A function rather than a pointer, because the case table is built when the tests are
    // registered, before a test has its own world to look the object up in.
    std::function<object*(gameWorld*)> stopper;
    bool enemy;  // an enemy missile, else a player missile
};

class StopperTest : public PlayFixture, public ::testing::WithParamInterface<stopperCase> {};

// Places one missile over the stopper and runs a single update. The missile must be gone from its
// list, with one blast of its own kind left in its place: radius 15 for an enemy missile, 25 for a
// player missile.
TEST_P(StopperTest, missileEndsAgainstTheStopperAndEarnsNothing) {
    const stopperCase& c = GetParam();
    object* stopper = c.stopper(world);
    // The blast is compared with this exact point further down, so the missile has to burst where
    // it was put.
    double x = stopper->x + 10, y = stopper->y + 3;
    if (c.enemy)
        addEnemy(x, y);
    else
        addParkedPlayerMissile(x, y);
    // Drops whatever was recorded during the setup, so that only this update can satisfy the sound
    // check below.
    sounds.clear();
    update();
    EXPECT_TRUE(world->enemyMissles.empty());
    EXPECT_TRUE(world->playerMissles.empty());
    // The stopper itself is marked as having struck; nothing shows it.
    EXPECT_FALSE(stopper->alive);
    EXPECT_EQ(credited(), 0);
    int blastType = c.enemy ? typeEnemyBlast : typePlayerBlast;
    int radius = c.enemy ? 15 : 25;
    auto found = blasts(blastType, radius);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->x, x);
    EXPECT_EQ(found[0]->y, y);
    EXPECT_TRUE(heard(sound::missileBurst, c.enemy ? 1200 : 1000));
    for (object* city : world->cities) EXPECT_TRUE(city->alive);
}

INSTANTIATE_TEST_SUITE_P(
    AllStoppers, StopperTest,
    ::testing::Values(stopperCase{"siloEnemy", [](gameWorld* w) { return w->moamBaseObj; }, true},
                      stopperCase{"siloPlayer", [](gameWorld* w) { return w->moamBaseObj; }, false},
                      stopperCase{"leftBlockEnemy", [](gameWorld* w) { return w->leftBaseBlock; }, true},
                      stopperCase{"leftBlockPlayer", [](gameWorld* w) { return w->leftBaseBlock; }, false},
                      stopperCase{"rightBlockEnemy", [](gameWorld* w) { return w->rightBaseBlock; }, true},
                      stopperCase{"rightBlockPlayer", [](gameWorld* w) { return w->rightBaseBlock; }, false}),
    [](const ::testing::TestParamInfo<stopperCase>& info) { return std::string(info.param.name); });

// Uses the same offset into the silo as the stopper cases above, so the open silo is the only
// thing that differs from the case where the missile ends.
TEST_F(CollisionTest, anOpenSiloLetsMissilesThrough) {
    openSilo();
    object* s = world->moamBaseObj;
    addEnemy(s->x + 10, s->y + 3);
    update();
    ASSERT_EQ(world->enemyMissles.size(), 1u);
    EXPECT_TRUE(world->enemyMissles[0]->alive);
    EXPECT_TRUE(s->alive);
}

// --- missiles ---

TEST_F(CollisionTest, playerMissileStrikesAnEnemyMissileForFifteen) {
    // The two are placed 3 and 5 pixels apart. Both end in the update in which they meet and each
    // leaves its own blast, yet the 15 points come once.
    addParkedPlayerMissile(200, 300);
    addEnemy(203, 305);
    update();
    EXPECT_TRUE(world->playerMissles.empty());
    EXPECT_TRUE(world->enemyMissles.empty());
    EXPECT_EQ(credited(), 15);
    EXPECT_EQ(blasts(typePlayerBlast, 25).size(), 1u);
    EXPECT_EQ(blasts(typeEnemyBlast, 15).size(), 1u);
}

TEST_F(CollisionTest, playerMissileDestroysACityOnItsWay) {
    object* city = world->cities[3];
    addParkedPlayerMissile(city->x + 5, city->y + 2);
    update();
    EXPECT_FALSE(city->alive);
    EXPECT_FALSE(city->collidable);
    EXPECT_TRUE(world->playerMissles.empty());
    EXPECT_EQ(credited(), 0);
    EXPECT_EQ(blasts(typePlayerBlast, 25).size(), 1u);
}

TEST_F(CollisionTest, enemyMissileDestroysACityAndEnds) {
    object* city = world->cities[10];
    addEnemy(city->x + 5, city->y + 2);
    sounds.clear();
    update();
    EXPECT_FALSE(city->alive);
    EXPECT_FALSE(city->collidable);
    EXPECT_TRUE(world->enemyMissles.empty());
    EXPECT_EQ(credited(), 0);
    auto found = blasts(typeEnemyBlast, 15);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(heard(sound::missileBurst, 1200));
    // Adding a bool counts one for each standing city: 13 left after a single loss means that 14
    // stood at the start.
    int standing = 0;
    for (object* c : world->cities) standing += c->alive;
    EXPECT_EQ(standing, 13);
}

TEST_F(CollisionTest, enemyMissileOnTheGroundBurstsWithoutAHit) {
    object* left = world->cities[6];
    // Five pixels past the right edge of the city. The assertion below keeps this gap honest if
    // the layout changes, since a missile over the silo would burst for another reason.
    double x = left->x + left->width + 5;
    ASSERT_LT(x + 7, world->moamBaseObj->x) << "no free ground between the cities and the silo";
    enemyMissle* m = addEnemy(x, 440.0);
    update(2);
    ASSERT_EQ(world->enemyMissles.size(), 1u);  // at 440 it still flies
    // Half a pixel is enough: 440 itself does not count as the ground, and 440.5 does.
    m->y = 440.5;
    sounds.clear();
    update();
    EXPECT_TRUE(world->enemyMissles.empty());
    auto found = blasts(typeEnemyBlast, 15);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->x, x);
    EXPECT_EQ(found[0]->y, 440.5);
    EXPECT_TRUE(heard(sound::missileBurst, 1200));
    for (object* c : world->cities) EXPECT_TRUE(c->alive);
}

// --- turrets and the launch base under them ---

TEST_F(CollisionTest, enemyMissileTakesATurretAndItsBaseBlowsUpOnTheNextUpdate) {
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // Both sides are played in one world. The first side's missile and its blast of radius 40
        // can still be there, and would upset the counts of the second side.
        clearList(world->enemyMissles);
        clearList(world->effects);
        object* gun = world->turrets[side];
        object* base = world->missleBases[side];
        // References, so that the same checks serve both sides and the refill at the end of the
        // round reaches the world's own counter.
        int& missiles = side == 0 ? world->leftMissiles : world->rightMissiles;
        int& otherMissiles = side == 0 ? world->rightMissiles : world->leftMissiles;
        enemyMissle* m = addEnemy(gun->x + 5, gun->y + 2);
        sounds.clear();
        update();
        // The missile flies on; the turret is out and can no longer be hit.
        ASSERT_EQ(world->enemyMissles.size(), 1u);
        EXPECT_TRUE(m->alive);
        EXPECT_FALSE(gun->alive);
        EXPECT_FALSE(gun->collidable);
        EXPECT_TRUE(base->alive);
        // Losing the turret does not touch the base within the same update: its 20 missiles are
        // still there, and go only with the base in the next one.
        EXPECT_EQ(missiles, 20);
        EXPECT_TRUE(blasts(typeEnemyBlast, 40).empty());

        update();
        EXPECT_FALSE(base->alive);
        EXPECT_EQ(missiles, 0);
        EXPECT_EQ(otherMissiles, 20);
        auto found = blasts(typeEnemyBlast, 40);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0]->x, gun->x);
        EXPECT_EQ(found[0]->y, gun->y + 2.0);
        EXPECT_EQ(countSounds(sound::heavyBlast, 1500), 1);
        EXPECT_EQ(credited(), 0);

        // The sounds were last cleared before the first hit, so the single heavy blast is counted
        // over all five updates, while the turret stays dead throughout.
        update(3);  // it happens once
        EXPECT_EQ(blasts(typeEnemyBlast, 40).size(), 1u);
        EXPECT_EQ(countSounds(sound::heavyBlast, 1500), 1);
        // Repaired for the other side's round.
        gun->alive = gun->collidable = base->alive = true;
        // In the second round this counter is the other side's, which is expected to read 20.
        missiles = 20;
    }
}

// --- blasts: a player blast (33) and an enemy blast (32) strike the same things, but
// only the player blast earns points ---

struct blastCase {
    int type;
    // What one struck enemy missile earns: 15 for type 33, nothing for type 32.
    int points;
};

class BlastTest : public PlayFixture, public ::testing::WithParamInterface<blastCase> {};

TEST_P(BlastTest, strikesEnemyMissilesWhichBurstOnTheirNextPass) {
    enemyMissle* m = addEnemy(400, 300);
    addBlast(GetParam().type, 400, 300);
    update();
    // Checked before m is read, because m is only known to be usable while the missile is still in
    // the list. Unlike a missile that hits something itself, a struck one is merely marked dead
    // here and leaves in the next update; the points come at the strike and are not added again on
    // removal.
    ASSERT_EQ(world->enemyMissles.size(), 1u);
    EXPECT_FALSE(m->alive);
    EXPECT_TRUE(m->collidable);
    EXPECT_EQ(credited(), GetParam().points);
    update();
    EXPECT_TRUE(world->enemyMissles.empty());
    EXPECT_EQ(credited(), GetParam().points);
}

TEST_P(BlastTest, strikesPlayerMissilesForNothing) {
    playerMissle* m = addParkedPlayerMissile(400, 300);
    addBlast(GetParam().type, 400, 300);
    update();
    ASSERT_EQ(world->playerMissles.size(), 1u);
    EXPECT_FALSE(m->alive);
    EXPECT_TRUE(m->collidable);
    update();
    EXPECT_TRUE(world->playerMissles.empty());
    EXPECT_EQ(credited(), 0);
}

// Follows the same two steps as a direct missile hit: the turret goes out in the first update, its
// base and missiles in the second.
TEST_P(BlastTest, strikesAndDisarmsTurrets) {
    object* gun = world->turrets[1];
    addBlast(GetParam().type, gun->x + 4, gun->y + 4);
    update();
    EXPECT_FALSE(gun->alive);
    EXPECT_FALSE(gun->collidable);
    EXPECT_EQ(credited(), 0);
    update();
    EXPECT_FALSE(world->missleBases[1]->alive);
    EXPECT_EQ(world->rightMissiles, 0);
}

TEST_P(BlastTest, leavesCitiesStanding) {
    object* city = world->cities[2];
    addBlast(GetParam().type, city->x + 4, city->y + 4);
    // Runs well past the first update, so that the city is tested against more than the blast's
    // opening moment.
    update(30);
    EXPECT_TRUE(city->alive);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, BlastTest, ::testing::Values(blastCase{33, 15}, blastCase{32, 0}),
                         [](const ::testing::TestParamInfo<blastCase>& info) {
                             return info.param.type == 33 ? std::string("player") : std::string("enemy");
                         });

// An enemy missile struck by a blast in the effects pass, and struck again by a second
// blast before its own removal, is credited twice.
TEST_F(CollisionTest, aStruckMissileStillInItsListCanBeStruckAgain) {
    // Being struck clears alive but leaves collidable set, so the second blast, 2 pixels right and
    // 1 down, finds the missile again in the same update: 15 + 15 = 30.
    addEnemy(400, 300);
    addBlast(typePlayerBlast, 400, 300);
    addBlast(typePlayerBlast, 402, 301);
    update();
    EXPECT_EQ(credited(), 30);
}

TEST_F(CollisionTest, collideFirstStrikesOnlyTheFirstOverlap) {
    box hitter(100, 100, 20, 20);
    // The hitter covers 100 to 120 both ways, so a lies outside while b and c both overlap it. As
    // b comes before c in the list, b is struck although c is nearer the hitter's corner: list
    // order decides.
    box a(300, 300, 5, 5), b(110, 110, 5, 5), c(105, 105, 5, 5);
    b.points = 15;
    c.points = 15;
    std::vector<object*> list = {&a, &b, &c};
    hitter.type = typePlayerMissle;
    // With false, true the hitter is spent and its target disarmed. With true, false, as below,
    // the hitter survives and the target stays collidable.
    world->collideFirst(&hitter, list, false, true);
    EXPECT_FALSE(hitter.alive);
    EXPECT_TRUE(a.alive);
    EXPECT_FALSE(b.alive);
    EXPECT_FALSE(b.collidable);
    EXPECT_TRUE(c.alive);
    EXPECT_EQ(world->pendingPoints, 15);

    box keeper(100, 100, 20, 20);
    keeper.type = typeEnemyBlast;
    world->collideFirst(&keeper, list, true, false);
    EXPECT_TRUE(keeper.alive);
    EXPECT_FALSE(c.alive);  // b is disarmed now, so c is the first overlap
    EXPECT_TRUE(c.collidable);
    // Still 15 although c carries 15 points of its own: a strike by an enemy blast adds nothing.
    EXPECT_EQ(world->pendingPoints, 15);
}

}  // namespace
