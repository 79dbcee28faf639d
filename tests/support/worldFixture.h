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
#include "support/soundTap.h"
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
        soundTap::listen(
            [this](const SAMPLE* sound, int frequency) { sounds.emplace_back(indexOf(sound), frequency); });
    }

    void TearDown() override {
        soundTap::stop();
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
    // Every sound the game started: its index in the datafile and its frequency.
    std::vector<std::pair<int, int>> sounds;

private:
    // The datafile index of one of the world's sounds; -1 for a sound not the world's.
    int indexOf(const SAMPLE* sound) const {
        for (const auto& entry : world->samples)
            if (entry.second == sound) return entry.first;
        return -1;
    }
};

#endif
