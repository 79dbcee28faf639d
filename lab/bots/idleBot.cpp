// The bot that never clicks: the mouse rests in the middle of the sky.
#include "idleBot.h"

mouseState idleBot::decide(const gameView&) {
    mouseState rest;
    rest.x = 320;
    rest.y = 240;
    return rest;
}
