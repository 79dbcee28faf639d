// Replays: a seeded game driven by a recorded input script ends in exactly the same state
// every time it is played.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "fixtures/playHelpers.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"

using namespace playTest;

namespace {

// One recorded input: from update `at` on, the mouse is at (x, y) with these buttons.
struct inputEvent {
    int at;
    int x, y, buttons;
};

// The recorded session: aiming shots across the sky with both buttons, a middle click on
// the silo, a visit to the shop and back, and aiming low for a while.
std::vector<inputEvent> recordedScript() {
    std::vector<inputEvent> script;
    const int aims[][2] = {{120, 300}, {320, 250}, {520, 320}, {220, 200}, {420, 150}, {300, 340}, {80, 260}, {560, 220}};
    int at = 10;
    for (int shot = 0; shot < 48; ++shot) {
        const int* aim = aims[shot % 8];
        int button = shot % 3 == 2 ? 2 : 1;
        script.push_back({at, aim[0], aim[1], 0});
        script.push_back({at + 3, aim[0], aim[1], button});
        script.push_back({at + 5, aim[0], aim[1], 0});
        at += 37 + (shot * 13) % 29;
    }
    script.push_back({at + 10, 200, 200, 4});
    script.push_back({at + 12, 200, 200, 0});
    script.push_back({at + 20, 120, 470, 1});  // "Shop"
    script.push_back({at + 22, 120, 470, 0});
    script.push_back({at + 30, 320, 385, 1});  // "Resume"
    script.push_back({at + 32, 320, 385, 0});
    script.push_back({at + 40, 300, 420, 0});  // aiming low
    script.push_back({at + 90, 320, 100, 0});
    return script;
}

struct finalState {
    int score, pendingPoints, money, wave, leftMissiles, rightMissiles, moamCount;
    int enemiesToLaunch, launchDelay, launchTimer;
    bool waveCleared, baseMode, lowAimWarning;
    size_t enemies, players, effects;
    std::vector<double> positions;  // x, y of every enemy and player missile, in list order
    std::vector<bool> cities;
    int nextRandom;

    bool operator==(const finalState& o) const {
        return score == o.score && pendingPoints == o.pendingPoints && money == o.money && wave == o.wave &&
               leftMissiles == o.leftMissiles && rightMissiles == o.rightMissiles && moamCount == o.moamCount &&
               enemiesToLaunch == o.enemiesToLaunch && launchDelay == o.launchDelay &&
               launchTimer == o.launchTimer && waveCleared == o.waveCleared && baseMode == o.baseMode &&
               lowAimWarning == o.lowAimWarning && enemies == o.enemies && players == o.players &&
               effects == o.effects && positions == o.positions && cities == o.cities && nextRandom == o.nextRandom;
    }
};

std::ostream& operator<<(std::ostream& os, const finalState& s) {
    return os << "score " << s.score << " pending " << s.pendingPoints << " money " << s.money << " wave " << s.wave
              << " missiles " << s.leftMissiles << "/" << s.rightMissiles << " enemies " << s.enemies
              << " players " << s.players << " effects " << s.effects << " next rand " << s.nextRandom;
}

struct runRecord {
    finalState end;
    int shotsFired;
    int launches;
    int wavesStarted;
};

// Plays `updates` updates of a new world seeded with `seed`, feeding the script and one
// clock second every 50 updates.
runRecord play(unsigned seed, int updates) {
    std::srand(seed);
    mouse_x = 320;
    mouse_y = 200;
    mouse_b = 0;
    std::unique_ptr<gameWorld> world(new gameWorld());
    world->gameClock->setStopped(true);
    particleLimit = 400;
    effectsFull = false;
    soundVolume = 0;
    world->bonusStep = world->nextBonusScore = 500;

    std::vector<inputEvent> script = recordedScript();
    size_t next = 0;
    runRecord r{};
    for (int u = 0; u < updates; ++u) {
        while (next < script.size() && script[next].at == u) {
            mouse_x = script[next].x;
            mouse_y = script[next].y;
            mouse_b = script[next].buttons;
            ++next;
        }
        if (u % 50 == 0) clockTick();
        int missilesBefore = world->leftMissiles + world->rightMissiles;
        int toLaunch = world->enemiesToLaunch;
        int wave = world->wave;
        if (world->baseMode)
            world->updateBaseMode();
        else
            world->playUpdate();
        // The shop's Resume starts the real tick; the replay keeps time in its own hands.
        world->gameClock->setStopped(true);
        if (world->leftMissiles + world->rightMissiles < missilesBefore) ++r.shotsFired;
        if (world->enemiesToLaunch < toLaunch) ++r.launches;
        if (world->wave > wave) ++r.wavesStarted;
    }

    finalState& s = r.end;
    s.score = world->score;
    s.pendingPoints = world->pendingPoints;
    s.money = world->money;
    s.wave = world->wave;
    s.leftMissiles = world->leftMissiles;
    s.rightMissiles = world->rightMissiles;
    s.moamCount = world->moamCount;
    s.enemiesToLaunch = world->enemiesToLaunch;
    s.launchDelay = world->launchDelay;
    s.launchTimer = world->launchTimer;
    s.waveCleared = world->waveCleared;
    s.baseMode = world->baseMode;
    s.lowAimWarning = world->lowAimWarning;
    s.enemies = world->enemyMissles.size();
    s.players = world->playerMissles.size();
    s.effects = world->effects.size();
    for (const std::vector<object*>* list : {&world->enemyMissles, &world->playerMissles})
        for (object* o : *list) {
            s.positions.push_back(o->x);
            s.positions.push_back(o->y);
        }
    for (object* c : world->cities) s.cities.push_back(c->alive);
    s.nextRandom = std::rand();
    return r;
}

TEST(ReplayTest, theSameSeedAndScriptGiveTheSameGame) {
    const int updates = 4000;
    runRecord first = play(2024, updates);
    runRecord second = play(2024, updates);
    EXPECT_EQ(first.end, second.end);
    EXPECT_EQ(first.shotsFired, second.shotsFired);
    EXPECT_EQ(first.launches, second.launches);
    // The session really played: shots went off, missiles came down, points were made.
    EXPECT_GT(first.shotsFired, 20);
    EXPECT_GT(first.launches, 5);
    EXPECT_GT(first.end.score + first.end.pendingPoints, 0);
    EXPECT_FALSE(first.end.baseMode);  // the shop was left again
}

TEST(ReplayTest, anotherSeedGivesAnotherGame) {
    const int updates = 1500;
    runRecord a = play(2024, updates);
    runRecord b = play(2025, updates);
    EXPECT_FALSE(a.end == b.end);
}

TEST(ReplayTest, aLongerSessionReachesTheNextWaveTheSameWay) {
    const int updates = 9000;
    runRecord first = play(77, updates);
    runRecord second = play(77, updates);
    EXPECT_GE(first.wavesStarted, 1);
    EXPECT_EQ(first.wavesStarted, second.wavesStarted);
    EXPECT_EQ(first.end, second.end);
}

}  // namespace
