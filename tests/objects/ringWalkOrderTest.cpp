// A blast's update draws its random numbers in the order of one walk over the ring: each
// ring particle's own update (its colour change), then its two spark rolls and the sparks
// they throw, particle after particle. Checked against that walk written out here, on a ring
// whose particles change colour at different updates, so that the numbers of a colour
// change fall among the rolls of the particles before and after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "explosionGroupFixture.h"
#include "objects/explosionGroup.h"
#include "objects/particle.h"
#include "objects/effectsLoad.h"

namespace {

// One walk over the ring, as the game's rules have it, then the sparks' own walk.
void oneWalk(explosionGroup& g) {
    bool ringDead = true;
    for (particle* r : g.ringParticles) {
        r->update();
        ringDead = ringDead && !r->alive;
        if (std::rand() % 500 == 499 && !effectsFull) {
            int side = std::rand() % 2;
            int d = std::rand() % 40;
            const double targetY = side == 0 ? r->y + 20 + d : r->y + 20 - d;
            side = std::rand() % 2;
            d = std::rand() % 40;
            const double targetX = side == 0 ? r->x + 5 + d : r->x + 5 - d;
            g.smokeParticles.push_back(new particle(static_cast<int>(g.smokeParticles.size()), r->x + 5,
                                                    r->y + 5, targetX, targetY, 0.5, 0.1, 0, 40.0, true, true,
                                                    false, nullptr));
        }
        if (std::rand() % 500 == 499 && !effectsFull) {
            const int d = std::rand() % 40;
            g.smokeParticles.push_back(new particle(static_cast<int>(g.smokeParticles.size()), r->x, r->y,
                                                    r->x, r->y + 20 + d, 0.5, 0.1, 0, 40.0, true, true, false,
                                                    nullptr));
        }
    }
    // The ring goes all at once, when the last of it is home.
    if (ringDead) {
        for (particle* r : g.ringParticles) r->destroy();
        g.ringParticles.clear();
    }
    bool allDead = true;
    for (particle* s : g.smokeParticles) {
        s->update();
        allDead = allDead && !s->alive;
    }
    if (allDead) {
        for (particle* s : g.smokeParticles) s->destroy();
        g.smokeParticles.clear();
    }
}

// The random state of one of the two walks compared: each has its own, from the same seed.
struct ownState {
    alignas(8) char words[128];
};

void expectSameParticles(const std::vector<particle*>& game, const std::vector<particle*>& walk, const char* what,
                         int update) {
    ASSERT_EQ(game.size(), walk.size()) << what << ", update " << update;
    for (std::size_t i = 0; i < game.size(); ++i) {
        EXPECT_EQ(game[i]->x, walk[i]->x) << what << " " << i << ", update " << update;
        EXPECT_EQ(game[i]->y, walk[i]->y) << what << " " << i << ", update " << update;
        EXPECT_EQ(game[i]->colour, walk[i]->colour) << what << " " << i << ", update " << update;
        EXPECT_EQ(game[i]->alpha, walk[i]->alpha) << what << " " << i << ", update " << update;
        EXPECT_EQ(game[i]->alive, walk[i]->alive) << what << " " << i << ", update " << update;
    }
}

// One update of the blast, each beside its own random state, and one walk of its copy: the
// next number drawn and every particle must be the same after both.
void updateBoth(explosionGroup& game, ownState& gameState, explosionGroup& walk, ownState& walkState, int u) {
    setstate(gameState.words);
    game.update();
    setstate(walkState.words);
    oneWalk(walk);
    setstate(gameState.words);
    const int nextOfGame = std::rand();
    setstate(walkState.words);
    const int nextOfWalk = std::rand();
    ASSERT_EQ(nextOfGame, nextOfWalk) << "the numbers drawn differ after update " << u;
    expectSameParticles(game.ringParticles, walk.ringParticles, "ring particle", u);
    expectSameParticles(game.smokeParticles, walk.smokeParticles, "spark", u);
}

}  // namespace

TEST_F(explosionGroupTest, updateDrawsTheNumbersOfOneWalkOverTheRing) {
    ownState gameState, walkState;
    char* before = initstate(7u, gameState.words, sizeof gameState.words);
    explosionGroup game(33, 300.5, 200.25, 0.5, 0.2, 60, true, sprite.get());
    initstate(7u, walkState.words, sizeof walkState.words);
    explosionGroup walk(33, 300.5, 200.25, 0.5, 0.2, 60, true, sprite.get());
    ASSERT_GE(game.ringParticles.size(), 100u);
    ASSERT_EQ(game.ringParticles.size(), walk.ringParticles.size());
    // Colour changes spread over the ring: every tick from 0 to 20 is somewhere in it, 19 and
    // 20 (a change in this very update) among them, first and last particles included.
    for (std::size_t i = 0; i < game.ringParticles.size(); ++i) {
        const int tick = static_cast<int>((i * 8 + 3) % 21);
        game.ringParticles[i]->colourTick = tick;
        walk.ringParticles[i]->colourTick = tick;
    }

    int sparks = 0;
    for (int u = 0; u < 90 && !game.ringParticles.empty(); ++u) {
        updateBoth(game, gameState, walk, walkState, u);
        if (::testing::Test::HasFailure()) break;
        sparks = std::max(sparks, static_cast<int>(game.smokeParticles.size()));
    }
    setstate(before);
    EXPECT_GT(sparks, 3) << "the walk threw sparks to compare";
}

TEST_F(explosionGroupTest, ringChangingColourTogetherDrawsAsOneWalk) {
    // The game's own case: a ring made at once changes colour together, one update in twenty.
    ownState gameState, walkState;
    char* before = initstate(11u, gameState.words, sizeof gameState.words);
    explosionGroup game(32, 100.75, 300.5, 0.5, 0.2, 40, true, sprite.get());
    initstate(11u, walkState.words, sizeof walkState.words);
    explosionGroup walk(32, 100.75, 300.5, 0.5, 0.2, 40, true, sprite.get());
    ASSERT_EQ(game.ringParticles.size(), walk.ringParticles.size());
    int colourChanges = 0;
    for (int u = 0; u < 200 && !game.ringParticles.empty(); ++u) {
        const int colourBefore = game.ringParticles.front()->colour;
        updateBoth(game, gameState, walk, walkState, u);
        if (::testing::Test::HasFailure()) break;
        if (!game.ringParticles.empty() && game.ringParticles.front()->colour != colourBefore) ++colourChanges;
    }
    setstate(before);
    EXPECT_GE(colourChanges, 3);
}
