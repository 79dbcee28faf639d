// The object factory and the standing objects a new world is built from.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "fixtures/playHelpers.h"
#include "datafile/datafileIndex.h"

using namespace playTest;

namespace {

using FactoryTest = WorldFixture;

// Builds single objects through the world's createObject and checks their class, stored type,
// pictures, starting values and use of rand(). Where chance is involved, a test seeds rand(),
// replays the expected draws by hand, seeds again with the same number and only then calls the
// factory, so the replay must follow the draw order of the constructors. Created objects sit in
// unique_ptr, because whoever calls the factory has to delete them. The last test creates nothing:
// it replays the draws that were used up while the fixture's world was being built.
struct kindCase {
    int code;
    const char* name;
    std::function<bool(object*)> isKind;
};

// The test is a dynamic_cast, so it also accepts classes derived from T and answers false for a
// null pointer.
template <typename T>
std::function<bool(object*)> kind() {
    return [](object* o) { return dynamic_cast<T*>(o) != nullptr; };
}

TEST_F(FactoryTest, everyCodeMakesItsClassAndKeepsItsType) {
    // The codes are plain numbers here, so renumbering a type constant makes the test fail. Codes
    // 32, 33 and 34 share one class, which leaves the stored type as the only thing checked here
    // that tells them apart.
    const std::vector<kindCase> cases = {
        {8, "moam", kind<moam>()},
        {9, "missleBase", kind<missleBase>()},
        {10, "moamBase", kind<moamBase>()},
        {11, "turret", kind<turret>()},
        {21, "particle", kind<particle>()},
        {29, "building", kind<building>()},
        {30, "enemyMissle", kind<enemyMissle>()},
        {31, "playerMissle", kind<playerMissle>()},
        {32, "explosionGroup", kind<explosionGroup>()},
        {33, "explosionGroup", kind<explosionGroup>()},
        {34, "explosionGroup", kind<explosionGroup>()},
    };
    for (const kindCase& c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<object> o(world->createObject(c.code, 100, 200, 0, 0.5, 0.2, 12, 480));
        // Has to be an ASSERT: the type check below dereferences the pointer, and a null would
        // crash the whole run instead of failing one test.
        ASSERT_NE(o.get(), nullptr);
        EXPECT_TRUE(c.isKind(o.get())) << "code " << c.code << " is not a " << c.name;
        EXPECT_EQ(o->type, c.code);
    }
}

TEST_F(FactoryTest, codesOutsideTheTableGiveNullAndDrawNoRandomNumber) {
    // -8 and -33 are valid codes with the sign flipped, and 35 is the first number past the last
    // valid code. The loops below fill in the gaps between valid codes: 0 to 7, 12 to 20 and 22 to
    // 28.
    std::vector<int> codes = {-1, -8, -33, INT_MIN, 35, 36, 40, 100, INT_MAX};
    for (int c = 0; c <= 7; ++c) codes.push_back(c);
    for (int c = 12; c <= 20; ++c) codes.push_back(c);
    for (int c = 22; c <= 28; ++c) codes.push_back(c);
    for (int code : codes) {
        SCOPED_TRACE(code);
        std::srand(77);
        // Remembers the first number of the sequence for seed 77. If createObject drew even one
        // number after the second srand, the later rand() would return the second number of the
        // sequence instead.
        int expectedNext = std::rand();
        std::srand(77);
        EXPECT_EQ(world->createObject(code, 100, 200, 0, 0.5, 0.2, 12, 480), nullptr);
        // Nothing was constructed: an object would have drawn its random colour.
        EXPECT_EQ(std::rand(), expectedNext);
    }
}

TEST_F(FactoryTest, spritesComeFromTheWorldsPictures) {
    struct spriteCase {
        int code;
        int bitmap;
    };
    // Buildings and enemy missiles are left to tests of their own further down, because their
    // picture depends on the city list or on a random draw.
    const std::vector<spriteCase> cases = {{8, picture::moam},           {11, picture::turret},
                                           {21, picture::smoke},          {31, picture::playerMissile},
                                           {32, picture::blast},          {33, picture::blast},
                                           {34, picture::smoke}};
    for (spriteCase c : cases) {
        SCOPED_TRACE(c.code);
        std::unique_ptr<object> o(world->createObject(c.code, 100, 200, 0, 0.5, 0.2, 12, 480));
        EXPECT_EQ(o->sprite, world->getBitmap(c.bitmap));
    }

    std::unique_ptr<object> base(world->createObject(typeMissleBase, 10, 20, 0, 0, 0, 0, 0));
    EXPECT_EQ(base->sprite, world->getBitmap(picture::launchBase));
    EXPECT_EQ(dynamic_cast<missleBase*>(base.get())->destroyedSprite, world->getBitmap(picture::launchBaseWrecked));

    std::unique_ptr<object> siloObj(world->createObject(typeMoamBase, 10, 20, 0, 0, 0, 0, 0));
    // Listed from shut to open. Comparing whole vectors checks the order and the number of frames,
    // so a missing or swapped door picture fails.
    std::vector<BITMAP*> frames;
    for (int i : {picture::siloDoorShut, picture::siloDoor1, picture::siloDoor2, picture::siloDoor3,
                  picture::siloDoor4, picture::siloDoorOpen})
        frames.push_back(world->getBitmap(i));
    EXPECT_EQ(dynamic_cast<moamBase*>(siloObj.get())->frames, frames);
}

TEST_F(FactoryTest, buildingLookFollowsTheParityOfTheCityList) {
    std::vector<object*> saved;
    // Takes the real cities out of the world so that null placeholders can set the list size. The
    // checks up to the swap back are EXPECTs, which do not return early; an ASSERT failing in
    // between would leave the nulls in the world.
    saved.swap(world->cities);
    for (size_t held = 0; held <= 5; ++held) {
        SCOPED_TRACE(held);
        world->cities.assign(held, nullptr);  // only the size is read
        std::unique_ptr<object> b(world->createObject(typeBuilding, 50, 430, 0, 0, 0, 0, 0));
        // An empty list gives look A, one held city gives B, two give A again, so cities added one
        // after another alternate.
        bool even = held % 2 == 0;
        EXPECT_EQ(b->sprite, world->getBitmap(even ? picture::cityA : picture::cityB));
        EXPECT_EQ(dynamic_cast<building*>(b.get())->destroyedSprite, world->getBitmap(even ? picture::cityARubble : picture::cityBRubble));
    }
    world->cities.swap(saved);
}

TEST_F(FactoryTest, moamAlwaysStartsUnderTheSilo) {
    struct where {
        double x, y;
    };
    // The position passed in must have no effect: four different ones, one of them with a negative
    // x, all have to end at 305, 460.
    for (where w : std::vector<where>{{297, 455}, {0, 0}, {-50, 1000}, {639.5, 12.25}}) {
        std::unique_ptr<object> o(world->createObject(typeMoam, w.x, w.y, 64 << 16, 3, 3, 7, 7));
        EXPECT_EQ(o->x, 305.0);
        EXPECT_EQ(o->y, 460.0);
        auto* m = dynamic_cast<moam*>(o.get());
        EXPECT_FALSE(m->ready);
        EXPECT_FALSE(m->launched);
        EXPECT_FALSE(m->collidable);
    }
}

TEST_F(FactoryTest, smokeParticleSitsTwoPixelsLowerAndNeverMoves) {
    std::srand(31);
    for (int i = 0; i < 3; ++i) std::rand();  // the random colour of the base object
    // The fourth draw sets the lifetime, somewhere from 0 to 199 updates. Skipping a different
    // number of colour draws above would compare the wrong number.
    int lifetime = std::rand() % 200;
    std::srand(31);
    std::unique_ptr<object> o(world->createObject(typeParticle, 100.5, 200.25, 0, 0.5, 0.2, 5, 0));
    auto* p = dynamic_cast<particle*>(o.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 100.5);
    EXPECT_EQ(p->y, 202.25);
    EXPECT_TRUE(p->stationary);
    EXPECT_EQ(p->lifetime, lifetime);
    EXPECT_FALSE(p->collidable);
    EXPECT_TRUE(p->dieAtTarget);
    EXPECT_FALSE(p->visibleWhileWaiting);
    EXPECT_EQ(p->delay, 0);
    // The 0.5 and 0.2 passed as flight values do not end up here: both fields are 0.1 whatever the
    // call asked for.
    EXPECT_EQ(p->topSpeed, 0.1);
    EXPECT_EQ(p->acceleration, 0.1);
    EXPECT_EQ(p->fadeStep, 0.2);

    int updates = 0;
    // The cap turns a particle that never dies into a failed count instead of an endless loop. The
    // longest proper life, 200 updates, is well below it.
    while (p->alive && updates < 1000) {
        p->update();
        ++updates;
        ASSERT_EQ(p->x, 100.5);
        ASSERT_EQ(p->y, 202.25);
    }
    // The update in which the particle dies counts too: a lifetime of 0 takes one update, a
    // lifetime of 199 takes 200.
    EXPECT_EQ(updates, lifetime + 1);
}

TEST_F(FactoryTest, playerAndEnemyBlastsDifferOnlyInType) {
    // Both blasts are built from the same seed, so their random draws match and any remaining
    // difference comes from the type code.
    std::srand(5);
    std::unique_ptr<object> a(world->createObject(typeEnemyBlast, 150, 250, 0, 0.5, 0.2, 25, 0));
    std::srand(5);
    std::unique_ptr<object> b(world->createObject(typePlayerBlast, 150, 250, 0, 0.5, 0.2, 25, 0));
    auto* e = dynamic_cast<explosionGroup*>(a.get());
    auto* p = dynamic_cast<explosionGroup*>(b.get());
    EXPECT_EQ(e->type, 32);
    EXPECT_EQ(p->type, 33);
    EXPECT_EQ(e->x, p->x);
    EXPECT_EQ(e->y, p->y);
    EXPECT_EQ(e->radius, 25.0);
    EXPECT_EQ(p->radius, 25.0);
    EXPECT_EQ(e->topSpeed, p->topSpeed);
    EXPECT_EQ(e->acceleration, p->acceleration);
    EXPECT_EQ(e->sprite, p->sprite);
    EXPECT_TRUE(e->collidable);
    EXPECT_TRUE(p->collidable);
    EXPECT_EQ(e->points, p->points);
    // Equal sizes make it valid to index both rings with one counter, and a ring that is not empty
    // keeps the loop from passing without checking anything.
    ASSERT_EQ(e->ringParticles.size(), p->ringParticles.size());
    ASSERT_FALSE(e->ringParticles.empty());
    for (size_t i = 0; i < e->ringParticles.size(); ++i) {
        const particle* pe = e->ringParticles[i];
        const particle* pp = p->ringParticles[i];
        EXPECT_EQ(pe->targetX, pp->targetX);
        EXPECT_EQ(pe->targetY, pp->targetY);
        EXPECT_EQ(pe->delay, pp->delay);
        EXPECT_EQ(pe->colour, pp->colour);
        EXPECT_TRUE(pe->collidable);
        EXPECT_TRUE(pp->collidable);
    }
}

TEST_F(FactoryTest, splitFlashNeverCollides) {
    std::unique_ptr<object> flash(world->createObject(typeSplitFlash, 300, 200, 0, 0.5, 0.2, 15, 0));
    std::unique_ptr<object> blast(world->createObject(typePlayerBlast, 300, 200, 0, 0.5, 0.2, 15, 0));
    auto* f = dynamic_cast<explosionGroup*>(flash.get());
    EXPECT_FALSE(f->collidable);
    EXPECT_EQ(f->sprite, world->getBitmap(picture::smoke));
    for (const particle* p : f->ringParticles) EXPECT_FALSE(p->collidable);

    box everything(-100, -100, 900, 700);
    // The player blast made in the same place does hit the box, so the box is reachable.
    ASSERT_TRUE(blast->overlaps(&everything));
    // Overlap is tested before each step, so the flash is covered as it leaves the factory and
    // then through its life, up to 200 updates.
    for (int i = 0; i < 200 && flash->alive; ++i) {
        ASSERT_FALSE(flash->overlaps(&everything)) << "update " << i;
        flash->update();
    }
}

TEST_F(FactoryTest, enemyMissileLookIsDrawnAtRandom) {
    std::set<BITMAP*> seen;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        // The look is the very first draw, ahead of the colour. A remainder of 1, for example,
        // selects the picture one after enemyMissileA.
        BITMAP* expected = world->getBitmap(picture::enemyMissileA + std::rand() % picture::enemyMissileLooks);
        std::srand(seed);
        std::unique_ptr<object> o(world->createObject(typeEnemyMissle, 10, -15, 7 << 16, 0.4, 0.2, 300, 480));
        EXPECT_EQ(o->sprite, expected) << "seed " << seed;
        seen.insert(o->sprite);
    }
    // The forty seeds must show all three pictures between them. If enemyMissileLooks were lowered
    // to 2, the check for each seed could still agree with the factory, but this one would fail.
    EXPECT_EQ(seen, (std::set<BITMAP*>{world->getBitmap(picture::enemyMissileA), world->getBitmap(picture::enemyMissileB),
                                         world->getBitmap(picture::enemyMissileC)}));
}

TEST_F(FactoryTest, missilesTakeTheirTargetAndFlightFromTheArguments) {
    // Every argument has a different value, so two parameters swapped inside the factory would
    // show up. The values are stored as given, which is why exact comparison of doubles works.
    std::unique_ptr<object> e(world->createObject(typeEnemyMissle, 10, -15, 7 << 16, 0.45, 0.25, 300, 480));
    auto* em = dynamic_cast<enemyMissle*>(e.get());
    EXPECT_EQ(em->x, 10.0);
    EXPECT_EQ(em->y, -15.0);
    EXPECT_EQ(em->targetX, 300.0);
    EXPECT_EQ(em->targetY, 480.0);
    EXPECT_EQ(em->angle, 7 << 16);
    EXPECT_EQ(em->topSpeed, 0.45);
    EXPECT_EQ(em->acceleration, 0.25);
    EXPECT_EQ(em->points, 15);

    std::unique_ptr<object> p(world->createObject(typePlayerMissle, 19, 372, 9 << 16, 10.0, 0.07, 250, 120));
    auto* pm = dynamic_cast<playerMissle*>(p.get());
    EXPECT_EQ(pm->x, 19.0);
    EXPECT_EQ(pm->y, 372.0);
    EXPECT_EQ(pm->targetX, 250.0);
    EXPECT_EQ(pm->targetY, 120.0);
    EXPECT_EQ(pm->angle, 9 << 16);
    EXPECT_EQ(pm->topSpeed, 10.0);
    EXPECT_EQ(pm->acceleration, 0.07);
    EXPECT_EQ(pm->points, 0);
}

// The world's own layout and starting values are checked with its construction; what
// matters here is the factory's use of rand() while the world is built.
TEST_F(FactoryTest, launchDelayIsTheFirstDrawAfterTheStandingObjects) {
    // The launch delay is the first random number after the 21 standing objects
    // (2 bases, 2 turrets, the silo, 2 blocks, 14 cities) drew their colours.
    std::srand(1234);
    // 21 objects with three draws each make 63, so the delay is the 64th number, reduced to 0 to
    // 449. The world already exists at this point, so the seed above must be the one it was built
    // under. A new standing object shifts the delay by three draws and has to be added to this
    // sum.
    const int coloursDrawn = (2 + 2 + 1 + 2 + 14) * 3;
    for (int i = 0; i < coloursDrawn; ++i) std::rand();
    EXPECT_EQ(world->launchDelay, std::rand() % 450);
}

}  // namespace
