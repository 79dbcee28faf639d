// Soak: gunner and random games across many seeds, with the world's invariants checked after
// every single update.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <string>

#include "labGame.h"
#include "objects/object.h"
#include "play/objectTypes.h"
#include "plugin/Korvath.h"
#include "world/gameWorld.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"

#ifndef SOAK_UPDATES
#define SOAK_UPDATES 1000000
#endif

namespace {

// Colour no live object can have: makecol at 32 bits never sets the top byte. Dead objects
// get it before an update, so one still listed after the update stands out.
const int deadMark = -1;

struct soakCase {
    const char* bot;
    int particleChoice;  // index into the Particles option
    unsigned firstSeed;
    long long updates;   // this case's share of the soak
};

class SoakTest : public ::testing::TestWithParam<soakCase> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(0, chdir(KORVATH_RUN_DIR));
        games = new labGame();
        ASSERT_TRUE(games->start()) << games->error;
    }
    static void TearDownTestSuite() {
        delete games;
        games = nullptr;
    }
    void TearDown() override {
        optionTable[0].current = 10;
        games->beforeUpdate = nullptr;
        games->afterUpdate = nullptr;
    }

    static std::vector<std::vector<object*>*> lists(gameWorld& w) {
        return {&w.enemyMissles, &w.playerMissles, &w.effects};
    }
    static int smoke(const gameWorld& w) {
        return static_cast<int>(std::count_if(w.effects.begin(), w.effects.end(),
                                              [](const object* o) { return o->type == typeParticle; }));
    }

    void before(gameWorld& w) {
        processing = !w.paused && !w.baseMode && !w.waveIntro && !w.waveCleared && !w.gameOver;
        fullBefore = effectsFull;
        effectsBefore = static_cast<int>(w.effects.size());
        playerBefore = static_cast<int>(w.playerMissles.size());
        enemiesBefore = static_cast<int>(w.enemyMissles.size());
        smokeBefore = smoke(w);
        for (auto* list : lists(w))
            for (object* o : *list)
                if (!o->alive) {
                    o->colour = deadMark;
                    ++deadSeen;
                }
    }

    // Every check of one update; the first fault ends the case with the update it happened in.
    void after(gameWorld& w) {
        ++updates;
        std::string where = " (update " + std::to_string(updates) + " of game seed " + std::to_string(seed) + ")";
        auto fault = [&](bool bad, const std::string& what) {
            if (bad && problem.empty()) problem = what + where;
        };
        fault(w.score < lastScore, "score fell from " + std::to_string(lastScore) + " to " + std::to_string(w.score));
        fault(w.wave < lastWave, "the wave number fell");
        lastScore = w.score;
        lastWave = w.wave;
        fault(w.money < 0, "negative money");
        fault(w.leftMissiles < 0 || w.rightMissiles < 0, "negative missile count");
        fault(w.leftMissiles > w.leftCapacity || w.rightMissiles > w.rightCapacity, "more missiles than capacity");
        fault(w.moamCount < 0 || w.enemiesToLaunch < 0 || w.pendingPoints < 0, "a negative count");

        for (auto* list : lists(w))
            for (object* o : *list) {
                fault(o == nullptr, "a null object in a list");
                if (o && processing) fault(o->colour == deadMark, "a dead object outlived an update in its list");
            }

        int effectsNow = static_cast<int>(w.effects.size());
        int enemiesNow = static_cast<int>(w.enemyMissles.size());
        int smokeNow = smoke(w);
        if (!processing) {
            fault(effectsNow != effectsBefore || enemiesNow != enemiesBefore, "objects changed while nothing runs");
            return;
        }
        fault(effectsFull != (w.effects.size() >= particleLimit), "effectsFull disagrees with the list's size");
        // What one update may add: per player missile a puff and a blast (two new shots at most),
        // per enemy missile a puff, a split flash and a blast, two turret blasts, the MOAM's two
        // puffs or two blasts.
        int processedEnemies = enemiesBefore + enemiesNow;
        int processedPlayers = playerBefore + 2;
        fault(effectsNow > effectsBefore + 2 * processedPlayers + 3 * processedEnemies + 4,
              "more effects than one update can add");
        if (fullBefore)
            fault(smokeNow > smokeBefore, "smoke added while the effects list was full");
        else
            fault(smokeNow > static_cast<int>(particleLimit) - 1 + processedPlayers + processedEnemies + 2,
                  "smoke beyond the particle limit and one update's worth");
        maxOver = std::max(maxOver, effectsNow - static_cast<int>(particleLimit));
    }

    static labGame* games;
    bool processing = false, fullBefore = false;
    int effectsBefore = 0, playerBefore = 0, enemiesBefore = 0, smokeBefore = 0;
    int lastScore = 0, lastWave = 1;
    long long updates = 0;
    unsigned seed = 0;
    int maxOver = std::numeric_limits<int>::min();
    long long deadSeen = 0;  // dead objects found in lists before an update: the removal check had work
    std::string problem;
};

labGame* SoakTest::games = nullptr;

TEST_P(SoakTest, InvariantsHoldAfterEveryUpdate) {
    const soakCase& c = GetParam();
    optionTable[0].current = c.particleChoice;
    games->beforeUpdate = [this](Korvath& g) { before(*g.world); };
    games->afterUpdate = [this](Korvath& g) { after(*g.world); };
    int played = 0, finished = 0;
    for (seed = c.firstSeed; updates < c.updates && problem.empty(); ++seed) {
        lastScore = 0;
        lastWave = 1;
        gameResult result;
        // Long games are cut short so that every case sees several seeds.
        long long limit = std::min<long long>(c.updates - updates, 80000);
        ASSERT_TRUE(games->play(c.bot, played, seed, limit, result)) << games->error;
        ++played;
        if (!result.cutOff) ++finished;
    }
    EXPECT_EQ("", problem);
    EXPECT_GE(updates, c.updates);
    RecordProperty("games", played);
    std::printf("%s, particles choice %d: %d games (%d to the end), %lld updates, %lld dead objects awaiting removal, "
                "effects peaked %d over the limit\n",
                c.bot, c.particleChoice, played, finished, updates, deadSeen, maxOver);
}

// Small particle limits keep the effects list full most of the time; the default one rarely is.
INSTANTIATE_TEST_SUITE_P(Bots, SoakTest,
                         ::testing::Values(soakCase{"gunner", 0, 1000, SOAK_UPDATES * 3 / 10},
                                           soakCase{"gunner", 10, 2000, SOAK_UPDATES * 2 / 10},
                                           soakCase{"random", 3, 3000, SOAK_UPDATES * 3 / 10},
                                           soakCase{"random", 10, 4000, SOAK_UPDATES * 2 / 10}),
                         [](const ::testing::TestParamInfo<soakCase>& info) {
                             return std::string(info.param.bot) + "Particles" + std::to_string(info.param.particleChoice);
                         });

}  // namespace
