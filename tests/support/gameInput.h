// What every game test drives by hand: Allegro's mouse globals (no mouse driver runs in
// tests) and the game-time tick (called directly instead of waiting for the timer).
#ifndef KORVATH_TEST_GAMEINPUT_H
#define KORVATH_TEST_GAMEINPUT_H

#include <allegro.h>
#include <gtest/gtest.h>

#include "play/timer.h"

class GameInputTest : public ::testing::Test {
protected:
    static void setMouse(int x, int y, int buttons) {
        mouse_x = x;
        mouse_y = y;
        mouse_b = buttons;
    }

    static void tick(int seconds = 1) {
        for (int i = 0; i < seconds; ++i) clockTick();
    }
};

#endif
