// Random events of a combat update: enemy missiles splitting high in the sky, and the
// particle limit that switches optional smoke off and on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "fixtures/playHelpers.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

using SplitTest = PlayFixture;

// In an update with one parked enemy missile and optional particles switched off, the
// only random numbers before a split are the smoke roll and the split roll. Finds the
// first seed whose split roll splits into `children` missiles.
unsigned seedForSplit(int children) {
    for (unsigned seed = 1; seed < 2000000; ++seed) {
        std::srand(seed);
        std::rand();
        if (std::rand() % 5000 != 4999) continue;
        if (std::rand() % 2 + 1 == children) return seed;
    }
    return 0;
}

TEST_F(SplitTest, aMissileHighUpSplitsIntoAimedMissilesAndAFlash) {
    for (int children : {1, 2}) {
        SCOPED_TRACE(children);
        clearList(world->enemyMissles);
        clearList(world->effects);
        unsigned seed = seedForSplit(children);
        ASSERT_NE(seed, 0u);

        // The same draws replayed: the count, then for each child its target and the
        // factory's look and colour.
        std::srand(seed);
        std::rand();
        std::rand();
        std::rand();
        std::vector<int> targets;
        std::vector<BITMAP*> looks;
        for (int k = 0; k < children; ++k) {
            targets.push_back(std::rand() % 640);
            looks.push_back(world->getBitmap(picture::enemyMissileA + std::rand() % picture::enemyMissileLooks));
            for (int i = 0; i < 3; ++i) std::rand();
        }

        enemyMissle* parent = addEnemy(200, 100);
        effectsFull = true;
        std::srand(seed);
        update();

        ASSERT_EQ(world->enemyMissles.size(), 1u + children);
        EXPECT_EQ(world->enemyMissles[0], parent);
        EXPECT_TRUE(parent->alive);  // it flies on
        for (int k = 0; k < children; ++k) {
            SCOPED_TRACE(k);
            auto* child = dynamic_cast<enemyMissle*>(world->enemyMissles[1 + k]);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->x, 200.0);
            EXPECT_EQ(child->y, 100.0);
            EXPECT_EQ(child->targetX, targets[k]);
            EXPECT_EQ(child->targetY, 480.0);
            EXPECT_EQ(child->angle, angleTo(200, 100, targets[k], 480));
            EXPECT_EQ(child->topSpeed, world->enemyTopSpeed);
            EXPECT_EQ(child->acceleration, world->enemyAccel);
            EXPECT_EQ(child->sprite, looks[k]);
        }
        auto flash = blasts(typeSplitFlash, 15);
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0]->x, 200.0);
        EXPECT_EQ(flash[0]->y, 112.0);
        EXPECT_FALSE(flash[0]->collidable);
        EXPECT_EQ(credited(), 0);
    }
}

TEST_F(SplitTest, noSplitRollAtOrBelowRow280) {
    unsigned seed = seedForSplit(1);
    ASSERT_NE(seed, 0u);
    struct rowCase {
        double y;
        int draws;  // random numbers the missile's pass takes
    };
    for (rowCase c : std::vector<rowCase>{{280.0, 1}, {300.0, 1}, {400.0, 1}}) {
        SCOPED_TRACE(c.y);
        clearList(world->enemyMissles);
        clearList(world->effects);
        addEnemy(200, c.y);
        std::srand(seed);
        for (int i = 0; i < c.draws; ++i) std::rand();
        int expectedNext = std::rand();
        effectsFull = true;
        std::srand(seed);
        update();
        EXPECT_EQ(world->enemyMissles.size(), 1u);
        EXPECT_TRUE(world->effects.empty());
        EXPECT_EQ(std::rand(), expectedNext);
    }
}

TEST_F(SplitTest, everyMissileDrawsItsSmokeRollEvenWhenNoSmokeIsMade) {
    addEnemy(100, 300);
    addEnemy(200, 350);
    addEnemy(300, 400);
    std::srand(17);
    for (int i = 0; i < 3; ++i) std::rand();
    int expectedNext = std::rand();
    effectsFull = true;
    std::srand(17);
    update();
    EXPECT_EQ(std::rand(), expectedNext);
}

// --- the particle limit ---

class ParticleLimitTest : public PlayFixture {
protected:
    // A seed whose first smoke puff lives long enough to be counted after its update.
    static unsigned seedForLastingSmoke() {
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            for (int i = 0; i < 3; ++i) std::rand();
            if (std::rand() % 200 >= 5) return seed;
        }
    }

    // One update in which the only random draws come from a new smoke puff; afterwards
    // every puff is made to last, so that the list size shows what was created.
    void steadyUpdate() {
        std::srand(seedForLastingSmoke());
        update();
        for (object* o : world->effects) {
            auto* p = dynamic_cast<particle*>(o);
            if (p && p->stationary) p->lifetime = 1 << 30;
        }
    }

    void addLastingPuff() {
        world->effects.push_back(world->createObject(typeParticle, 50, 50, 0, 0.5, 0.2, 5, 0));
        dynamic_cast<particle*>(world->effects.back())->lifetime = 1 << 30;
    }
};

TEST_F(ParticleLimitTest, smokeStopsAtTheLimitAndResumesBelowIt) {
    particleLimit = 10;
    for (int i = 0; i < 9; ++i) addLastingPuff();
    addPlayerMissile(300, 200);
    std::vector<size_t> sizes;
    std::vector<bool> full;
    for (int step = 0; step < 6; ++step) {
        if (step == 3) {
            delete world->effects[0];
            world->effects.erase(world->effects.begin());
        }
        steadyUpdate();
        sizes.push_back(world->effects.size());
        full.push_back(effectsFull);
    }
    // The flag is set at the end of an update and read during the next one.
    EXPECT_EQ(sizes, (std::vector<size_t>{10, 10, 10, 9, 10, 10}));
    EXPECT_EQ(full, (std::vector<bool>{true, true, true, false, true, true}));
}

TEST_F(ParticleLimitTest, blastsAreMadeEvenWhenTheListIsFull) {
    particleLimit = 10;
    for (int i = 0; i < 10; ++i) addLastingPuff();
    update();
    ASSERT_TRUE(effectsFull);
    // A missile whose target is its own position arrives on its first update.
    addPlayerMissile(300, 200, 300, 200);
    update();
    EXPECT_EQ(blasts(typePlayerBlast, 25).size(), 1u);
    EXPECT_EQ(world->effects.size(), 11u);
    EXPECT_TRUE(effectsFull);
}

TEST_F(ParticleLimitTest, effectsFullFollowsTheListSize) {
    struct limitCase {
        unsigned limit;
        int puffs;
        bool full;
    };
    for (limitCase c : std::vector<limitCase>{{10, 9, false}, {10, 10, true}, {10, 11, true}, {0, 0, true}, {1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.puffs);
        clearList(world->effects);
        for (int i = 0; i < c.puffs; ++i) addLastingPuff();
        particleLimit = c.limit;
        effectsFull = !c.full;
        update();
        EXPECT_EQ(effectsFull, c.full);
    }
}

}  // namespace
