// A Korvath game as a host holds it, for the plug-in tests: built on the shipped datafile,
// its real tick taken away so that only the test moves game time, the option table and
// the module-wide settings put back afterwards.
#ifndef KORVATH_TEST_KORVATHFIXTURE_H
#define KORVATH_TEST_KORVATHFIXTURE_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "objects/object.h"
#include "play/timer.h"
#include "fixtures/gameInput.h"
#include "plugin/Korvath.h"
#include "world/gameWorld.h"
#include "objects/effectsLoad.h"
#include "support/settings.h"

// Keeps the option choices and the settings that Start writes, and restores them.
class savedOptions {
public:
    savedOptions() {
        for (int i = 0; i < 4; ++i) currents[i] = optionTable[i].current;
        limit = particleLimit;
        full = effectsFull;
        volume = soundVolume;
    }
    ~savedOptions() {
        for (int i = 0; i < 4; ++i) optionTable[i].current = currents[i];
        particleLimit = limit;
        effectsFull = full;
        soundVolume = volume;
    }
    savedOptions(const savedOptions&) = delete;
    savedOptions& operator=(const savedOptions&) = delete;

private:
    int currents[4];
    unsigned limit;
    bool full;
    int volume;
};

class KorvathFixture : public GameInputTest {
protected:
    void SetUp() override {
        std::srand(4321);
        setMouse(320, 200, 0);
        game = new Korvath();
        ASSERT_NE(game->world, nullptr) << game->problem;
        game->world->gameClock->setStopped(true);
    }

    void TearDown() override {
        delete game;
        setMouse(0, 0, 0);
    }

    // Starts the game with the default options and plays the first wave out with every
    // city already lost and no money: the intro, one combat update that finds nothing left
    // to launch, then the tally, one clock second and one update at a time, until Update
    // reports the end (at most 13 clock seconds).
    bool playToGameOver() {
        if (!game->Start()) return false;
        gameWorld* w = game->world;
        for (object* city : w->cities) city->alive = false;
        w->enemiesToLaunch = 0;
        w->money = 0;
        tick(7);
        game->Update();  // the intro ends
        game->Update();  // combat: nothing to launch, nothing in flight, so the tally starts
        if (!w->waveCleared) return false;
        for (int s = 0; s < 13; ++s) {
            if (game->Update()) return true;
            tick();
        }
        return false;
    }

    savedOptions keep;
    Korvath* game = nullptr;
};

#endif
