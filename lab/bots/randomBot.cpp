// Random clicks: one every 0.5 to 2 seconds, at a point above the ground line, with the left
// or the right button, held for one update.
#include "randomBot.h"

namespace {
// High in the sky: a blast up there never reaches a turret of our own, nor a shot a city.
const int skyBottom = 300;
}  // namespace

randomBot::randomBot(unsigned seed) : random(seed ^ 0x5eed0001u) {
    mouse.x = 320;
    mouse.y = 240;
    planNext();
}

void randomBot::planNext() {
    wait = std::uniform_int_distribution<int>(30, 120)(random);
}

mouseState randomBot::decide(const gameView&) {
    if (mouse.buttons) {
        // A press lasts one update: the game counts a click when the button goes down.
        mouse.buttons = 0;
        return mouse;
    }
    if (--wait > 0) return mouse;
    mouse.x = std::uniform_int_distribution<int>(0, 639)(random);
    mouse.y = std::uniform_int_distribution<int>(0, skyBottom)(random);
    mouse.buttons = std::uniform_int_distribution<int>(0, 1)(random) ? 2 : 1;
    planNext();
    return mouse;
}
