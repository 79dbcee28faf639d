// The MOAM flash bomb: climbs out of the silo to its pad, waits for launch, then flies
// straight up to the height where the play update detonates it.
#include "objects/moam.h"

moam::moam(int type, double, double, BITMAP* sprite) {
    this->type = type;
    // Every MOAM is born inside the silo, whatever position its creator asked for.
    x = 305.0;
    y = 460.0;
    targetY = 423.0;
    topSpeed = 0.1;
    acceleration = 0.02;
    this->sprite = sprite;
    points = 0;
    width = sprite ? sprite->w : 0;
    height = sprite ? sprite->h : 0;
    ready = false;
    launched = false;
    // Safe inside the silo until it reaches the pad.
    collidable = false;
}

void moam::draw(BITMAP* target) {
    if (!alive || !sprite) return;
    draw_sprite(target, sprite, static_cast<int>(x), static_cast<int>(y));
}

void moam::update() {
    if (!ready) {
        if (!stepToward(x, y, x, targetY, speed)) {
            // On the pad: switch to the flight profile and become a target.
            ready = true;
            targetY = 100.0;
            topSpeed = 5.0;
            speed = 0.0;
            acceleration = 0.05;
            collidable = true;
        }
        // Runs on the arrival update too, so the flight starts at one acceleration step.
        if (topSpeed > speed) speed = speed + acceleration;
        return;
    }
    // Waiting on the pad: no movement and no change of speed until launched.
    if (!launched) return;
    if (!stepToward(x, y, x, targetY, speed)) alive = false;
    if (topSpeed > speed) speed = speed + acceleration;
}

void moam::destroy() { delete this; }

void moam::command(int) {}
