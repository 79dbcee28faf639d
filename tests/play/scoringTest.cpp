// Points for struck enemy missiles, the one-point-per-update score roll and bonus money.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

using ScoringTest = PlayFixture;

TEST_F(ScoringTest, shootingDownAnEnemyMissileEarnsFifteenRolledInOnePerUpdate) {
    addEnemy(200, 300);
    click(203, 305, 1);
    int updates = 1;
    while (!world->enemyMissles.empty() && updates < 1000) {
        update();
        ++updates;
    }
    ASSERT_TRUE(world->enemyMissles.empty()) << "the shot never reached the missile";
    // Points may already be rolling when the loop ends, so the test takes the credited total here
    // instead of the score alone.
    EXPECT_EQ(credited(), 15);
    // From now on exactly one point moves per update until nothing is pending.
    while (world->pendingPoints > 0) {
        int before = world->score;
        update();
        ASSERT_EQ(world->score, before + 1);
    }
    EXPECT_EQ(world->score, 15);
    update(3);
    EXPECT_EQ(world->score, 15);
}

TEST_F(ScoringTest, pendingPointsReachTheScoreOneUpdateAtATime) {
    world->pendingPoints = 35;
    for (int k = 1; k <= 40; ++k) {
        update();
        // After update 1 the score is 1 with 34 pending; update 35 makes it 35 and 0, and updates
        // 36 to 40 change nothing.
        ASSERT_EQ(world->score, k < 35 ? k : 35) << "after update " << k;
        ASSERT_EQ(world->pendingPoints, k < 35 ? 35 - k : 0);
    }
}

TEST_F(ScoringTest, rollScoreMovesOnePointOnlyWhilePointsArePending) {
    world->pendingPoints = 2;
    world->score = 10;
    world->rollScore();
    EXPECT_EQ(world->score, 11);
    world->rollScore();
    world->rollScore();
    EXPECT_EQ(world->score, 12);
    EXPECT_EQ(world->pendingPoints, 0);
}

TEST_F(ScoringTest, creditPointsHonoursTheNoScoreList) {
    struct hitterCase {
        int type;
        bool earns;
    };
    // These are the types of whatever struck the missile. The first six earn nothing and leave
    // pendingPoints at 0; the other four earn the full 15.
    const std::vector<hitterCase> cases = {{29, false}, {9, false}, {10, false}, {30, false}, {11, false},
                                           {32, false}, {31, true},  {33, true},  {8, true},   {34, true}};
    for (hitterCase c : cases) {
        SCOPED_TRACE(c.type);
        world->pendingPoints = 0;
        world->creditPoints(c.type, 15);
        EXPECT_EQ(world->pendingPoints, c.earns ? 15 : 0);
    }
}

TEST_F(ScoringTest, bonusMoneyIsPaidOneUnitPerCall) {
    world->bonusStep = 1500;
    world->nextBonusScore = 1500;
    world->score = 1499;
    world->checkBonusMoney();
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(world->nextBonusScore, 1500);
    EXPECT_FALSE(heard(sound::bonusMoney, 1000));

    world->score = 4600;  // three steps reached at once
    // 4600 has passed 1500, 3000 and 4500. Calls 1 to 3 pay one unit each and move the next step
    // to 6000, so calls 4 and 5 pay nothing.
    for (int call = 1; call <= 5; ++call) {
        world->checkBonusMoney();
        int paid = call < 3 ? call : 3;
        EXPECT_EQ(world->money, paid) << "call " << call;
        EXPECT_EQ(world->nextBonusScore, 1500 + paid * 1500);
    }
    EXPECT_EQ(countSounds(sound::bonusMoney, 1000), 3);
}

TEST_F(ScoringTest, bonusMoneyArrivesInTheUpdateTheScoreReachesTheStep) {
    world->bonusStep = 10;
    world->nextBonusScore = 10;
    world->pendingPoints = 25;
    for (int k = 1; k <= 30; ++k) {
        update();
        // The expected money follows the score after the same update: update 10 brings the score
        // to 10 and the first unit, update 20 the second. Paying one update later would fail here.
        // The score ends at 25, short of the next step at 30.
        int expectedMoney = world->score >= 20 ? 2 : world->score >= 10 ? 1 : 0;
        ASSERT_EQ(world->money, expectedMoney) << "after update " << k;
    }
    EXPECT_EQ(world->nextBonusScore, 30);
    EXPECT_EQ(countSounds(sound::bonusMoney, 1000), 2);
}

// Two blasts over one enemy missile in the same update: each strikes it and each credits it
// (or not) by its own type.
TEST_F(ScoringTest, everyBlastOverAMissileCreditsItByItsOwnType) {
    struct blastCase {
        std::vector<int> types;
        int points;
    };
    // Points add up per blast: 32, 33 and 33 give 0 + 15 + 15 = 30.
    const std::vector<blastCase> cases = {
        {{33, 33}, 30}, {{33}, 15}, {{32, 32}, 0}, {{33, 32}, 15}, {{34, 34}, 0}, {{32, 33, 33}, 30},
    };
    for (const blastCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.types.size() << " blasts, first " << c.types[0]);
        clearList(world->enemyMissles);
        clearList(world->effects);
        world->pendingPoints = world->score = 0;
        enemyMissle* target = addEnemy(400, 300);
        for (int t : c.types) addBlast(t, 400, 300);
        update();
        EXPECT_EQ(credited(), c.points);
        // Struck in the effects pass, it waits in its list for its own pass.
        ASSERT_EQ(world->enemyMissles.size(), 1u);
        // Striking and earning are separate. Two blasts of type 32 destroy the missile for 0
        // points, while type 34 leaves it alive, although creditPoints would pay for that type.
        bool struck = c.points > 0 || c.types[0] != 34;
        EXPECT_EQ(target->alive, !struck);
        // A struck missile stays collidable until its own pass removes it in the next update, and
        // a second blast in the same update still earns its points.
        EXPECT_TRUE(target->collidable);
        update();
        EXPECT_EQ(world->enemyMissles.empty(), struck);
    }
}

}  // namespace
