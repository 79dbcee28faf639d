// A live game world for tests: built from the real datafile, its game-time tick stopped so
// that only the test advances time (by calling clockTick), the mouse parked in the sky.
#ifndef KORVATH_TEST_WORLDFIXTURE_H
#define KORVATH_TEST_WORLDFIXTURE_H

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "play/timer.h"
#include "support/gameInput.h"
#include "world/gameWorld.h"
#include "support/settings.h"

class WorldFixture : public GameInputTest {
protected:
    void SetUp() override {
        std::srand(1234);
        setMouse(320, 200, 0);
        world = new gameWorld();
        world->gameClock->setStopped(true);
        // What Start gives with the default options.
        particleLimit = 2000;
        effectsFull = false;
        soundVolume = 0;
        world->bonusStep = 1500;
        world->nextBonusScore = 1500;
        world->soundListener = [this](int index, int frequency) { sounds.emplace_back(index, frequency); };
    }

    void TearDown() override {
        delete world;
        setMouse(0, 0, 0);
    }

    // Ends the intro so that the next playUpdate is a combat update.
    void skipIntro() {
        tick(7);
        world->playUpdate();
        ASSERT_FALSE(world->waveIntro);
    }

    // A press on one update, released on the next: exactly one click.
    void click(int x, int y, int button) {
        setMouse(x, y, button);
        world->playUpdate();
        setMouse(x, y, 0);
    }

    bool heard(int index, int frequency) const {
        for (const auto& s : sounds)
            if (s.first == index && s.second == frequency) return true;
        return false;
    }

    gameWorld* world = nullptr;
    std::vector<std::pair<int, int>> sounds;
};

#endif
