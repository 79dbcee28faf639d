// A player missile flying from a turret to the clicked point, where it bursts.
#include "objects/playerMissle.h"

#include "objects/rotatedSprite.h"

playerMissle::playerMissle(int type, double x, double y, double targetX, double targetY,
                           int angle, double topSpeed, double acceleration, BITMAP* sprite) {
    this->type = type;
    this->x = x;
    this->y = y;
    this->targetX = targetX;
    this->targetY = targetY;
    this->topSpeed = topSpeed;
    this->acceleration = acceleration;
    this->angle = angle;
    this->sprite = sprite;
    points = 0;
    width = sprite ? sprite->w : 0;
    height = sprite ? sprite->h : 0;
}

void playerMissle::draw(BITMAP* target) {
    if (!alive || !sprite) return;
    drawRotatedSprite(target, sprite, static_cast<int>(x), static_cast<int>(y), angle);
}

void playerMissle::update() {
    // The angle stays as fired; only the position follows the target.
    const double aheadX = targetX - x, aheadY = targetY - y;
    bool flying = stepToward(x, y, targetX, targetY, speed);
    // A step longer than the 10-pixel arrival box can carry the missile to and fro across
    // its target for ever, never stopping inside the box, and the wave would never end.
    // Such a missile crosses its target on two steps in a row; the second crossing counts
    // as arrival. A missile whose steps fit the box always lands in it on or right after
    // its first crossing, so every flight that ended before ends where it did.
    const bool crossed = aheadX * (targetX - x) + aheadY * (targetY - y) < 0.0;
    if (flying && crossed && passedTarget) flying = false;
    passedTarget = passedTarget || (flying && crossed);
    if (!flying) alive = false;
    // Tested before adding, so the speed settles up to one step above topSpeed.
    if (topSpeed > speed) speed = speed + acceleration;
}

void playerMissle::destroy() { delete this; }

void playerMissle::command(int) {}
